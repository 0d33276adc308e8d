// For loops over ranges, matrices, numbers and lists of those, and the evaluation of range
// records.
#include <cmath>
#include <cstring>

#include "element_rules.h"
#include "evaluator.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

int64_t range_values(double start, double next, double stop) {
  const double step = next - start;
  if (step == 0 || (stop - start) * step < 0) return 0;
  const double quotient = ((stop - start) + 0.00001 * step) / step;
  if (!(quotient < 1e9)) return 0;
  return static_cast<int64_t>(quotient) + 1;
}

bool real_part(const Anyval* v, double* out) {
  if (!is_kind(v, Num) || as<sComplex>(v)->data.ip != 0) return false;
  *out = as<sComplex>(v)->data.rp;
  return true;
}

bool range_bounds(const sRange* r, double* initial, double* next, double* last) {
  return real_part(static_cast<const Anyval*>(r->_initial), initial) &&
         real_part(static_cast<const Anyval*>(r->_next), next) &&
         real_part(static_cast<const Anyval*>(r->_final), last);
}

Anyval* Evaluator::eval_range(Anyval* form) {
  const sRange* r = as<sRange>(form);
  static const char* const KEYS[] = {"Range start value must be a real number",
                                     "Range next value must be a real number",
                                     "Range stop value must be a real number"};
  const sAnyval* parts[] = {r->_initial, r->_next, r->_final};
  Anyval* values[3] = {};
  double x[3] = {};
  for (int k = 0; k < 3; ++k) {
    values[k] = eval(static_cast<Anyval*>(const_cast<sAnyval*>(parts[k])), nullptr);
    if (unwinding(values[k])) return values[k];
    if (!real_part(values[k], &x[k])) return error(KEYS[k], 0);
  }
  const double start = x[0], next = x[1], stop = x[2];
  const double t = next == 0 ? (start > stop ? -1 : 1) : next - start;
  if ((t > 0 && stop < start) || (t < 0 && stop > start) || t == 0) return error("Infinite range variable", 0);
  return value_of(aRange::mk(s_.gc, values[0], values[1], values[2]));
}

int Evaluator::loop_round(const sFor* loop, Anyval* frame, Anyval** result) {
  Anyval* v = eval(static_cast<Anyval*>(loop->_body), frame);
  *result = v;
  if (jump_ == Jump::Break) {
    jump_ = Jump::None;
    return 1;
  }
  if (jump_ == Jump::Continue) {
    jump_ = Jump::None;
    return 0;
  }
  return unwinding(v) ? 2 : 0;
}

Anyval* Evaluator::loop_over(const sFor* loop, Anyval* over, Anyval* frame, bool* broke) {
  *broke = false;
  Anyval** cell = local_cell(frame, as<sIdentifier>(loop->_variable)->_local);
  if (cell == nullptr) return error(keys::UNDEFINED_VARIABLE, as<sIdentifier>(loop->_variable)->_error);
  Anyval* result = nullptr;
  switch (over->type) {
    case Rng: {
      double start = 0, next = 0, stop = 0;
      if (!range_bounds(as<sRange>(over), &start, &next, &stop)) return error(keys::ILLEGAL_CONTEXT, 0);
      const int64_t n = range_values(start, next, stop);
      if (n == 0 && !(start == stop)) return error("Infinite range variable", 0);
      const double step = next - start;
      double x = start;
      for (int64_t k = 0; k < n; ++k, x += step) {
        // Every round its own number: a closure made in the body keeps it.
        *local_cell(frame, as<sIdentifier>(loop->_variable)->_local) = value_of(make_number(s_.gc, x, 0));
        const int round = loop_round(loop, frame, &result);
        if (round == 1) {
          *broke = true;
          return result;
        }
        if (round == 2) {
          if (!is_error(result) || std::strcmp(as<sError>(result)->description->data.val, "read eof error") != 0 ||
              jump_ != Jump::None)
            return result;
        }
        if (interrupted()) return error(keys::INTERRUPTED, 0);
      }
      return result;
    }
    case Mat: {
      const sMatrix* m = as<sMatrix>(over);
      for (int32_t j = 0; j < m->data.dims[1]; ++j) {
        for (int32_t i = 0; i < m->data.dims[0]; ++i) {
          Anyval* element = value_of(matrix_element_slot(m, i, j));
          if (element == nullptr)
            element = value_of(make_number(s_.gc, *matrix_element_real(m, i, j), *matrix_element_imag(m, i, j)));
          *local_cell(frame, as<sIdentifier>(loop->_variable)->_local) = element;
          const int round = loop_round(loop, frame, &result);
          if (round == 1) {
            *broke = true;
            return result;
          }
          if (round == 2) return result;
          if (interrupted()) return error(keys::INTERRUPTED, 0);
        }
      }
      return result;
    }
    case Num: {
      *cell = over;
      const int round = loop_round(loop, frame, &result);
      *broke = round == 1;
      return result;
    }
    default: return error(keys::ILLEGAL_CONTEXT, 0);
  }
}

Anyval* Evaluator::eval_for(Anyval* form, Anyval* frame) {
  const sFor* loop = as<sFor>(form);
  Anyval* over = eval(static_cast<Anyval*>(loop->_range), frame);
  if (unwinding(over)) return over;
  bool broke = false;
  Anyval* result = nullptr;
  if (is_kind(over, List)) {
    for (const sCons* c = as<sList>(over)->_list; c != nullptr && !broke; c = c->_tl) {
      Anyval* item = eval(static_cast<Anyval*>(c->_hd), frame);
      if (unwinding(item)) return item;
      if (!is_kind(item, Rng) && !is_kind(item, Mat) && !is_kind(item, Num)) return error(keys::ILLEGAL_CONTEXT, 0);
      Anyval* v = loop_over(loop, item, frame, &broke);
      if (unwinding(v)) return v;
      if (v != nullptr) result = v;
    }
  } else {
    result = loop_over(loop, over, frame, &broke);
    if (unwinding(result)) return result;
  }
  // A loop that ran no round has no value of its own.
  return result != nullptr ? result : value_of(not_available_sUnIdent);
}

}  // namespace legacy
