// The evaluator's construction, the mapping between flat points and the block's values, and
// the evaluation of constraints and objective.
#include "evaluator.h"

#include <cmath>
#include <algorithm>
#include <cstring>

#include "gcext/gc_containers.h"
#include "value_conversions.h"
#include "values/embedded.h"
#include "values/engine_callback.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace {

// A number counts as complex when its imaginary part is larger than this.
constexpr double kImaginaryThreshold = 1e-13;

bool holds_complex(const sAnyval* v, int depth) {
  return any_part(v, depth, [](const sAnyval* part, int at_depth) {
    if (part->type == Num) return std::fabs(as<sComplex>(part)->data.ip) > kImaginaryThreshold;
    if (part->type != Mat) return false;
    const auto* m = as<sMatrix>(part);
    for (int j = 0; j < m->data.dims[1]; ++j)
      for (int i = 0; i < m->data.dims[0]; ++i) {
        const int64_t at = i + static_cast<int64_t>(j) * m->_anr;
        const double re = m->data.rvp ? m->data.rvp[at] : 0;
        if (is_embedded(re)) {
          if (holds_complex(embedded_value(re), at_depth + 1)) return true;
        } else if (m->data.ivp && std::fabs(m->data.ivp[at]) > kImaginaryThreshold) {
          return true;
        }
      }
    return false;
  });
}

// Scalar slots of a number or matrix (k per element); -1 for any other value.
int slots_of(const sAnyval* v, int k) {
  if (is_kind(v, Num)) return k;
  if (is_kind(v, Mat)) {
    const auto* m = as<sMatrix>(v);
    return k * m->data.dims[0] * m->data.dims[1];
  }
  return -1;
}

// Element (i, j) of a matrix as a complex number; embedded elements read as 0.
scalar_val element(const sMatrix* m, int i, int j) {
  const int64_t at = i + static_cast<int64_t>(j) * m->_anr;
  const double re = m->data.rvp ? m->data.rvp[at] : 0;
  if (is_embedded(re)) return {0, 0};
  return {plain_number(re), m->data.ivp ? m->data.ivp[at] : 0};
}

// Stores one flattened scalar; throws when the slots are used up.
void put(double*& out, int& free_slots, double value) {
  if (free_slots <= 0) throw keys::ILLEGAL_CONSTRAINT_RESULT;
  *out++ = value;
  --free_slots;
}

void flatten_scalar(scalar_val z, int k, double*& out, int& free_slots) {
  if (k == 2) {
    put(out, free_slots, z.rp);
    put(out, free_slots, z.ip);
  } else if (std::fabs(z.ip) > kImaginaryThreshold) {
    put(out, free_slots, std::sqrt(z.rp * z.rp + z.ip * z.ip));
  } else {
    put(out, free_slots, z.rp);
  }
}

// A constraint value into the output slots, row by row.
void flatten_value(const sAnyval* v, int k, double*& out, int& free_slots) {
  if (is_kind(v, Num)) {
    flatten_scalar(as<sComplex>(v)->data, k, out, free_slots);
  } else if (is_kind(v, Mat)) {
    const auto* m = as<sMatrix>(v);
    for (int i = 0; i < m->data.dims[0]; ++i)
      for (int j = 0; j < m->data.dims[1]; ++j) flatten_scalar(element(m, i, j), k, out, free_slots);
  }
}

// A plane for a matrix copy that has none, zero-filled.
double* new_plane(ItsAllocator* gc, const sMatrix* m) {
  const int64_t count = static_cast<int64_t>(m->_anr) * m->data.dims[1];
  return aMatrix::mkDbl(gc, static_cast<int>(count > 0 ? count : 1));
}

}  // namespace

CEvaluator::CEvaluator(XfnCallContext* context, Cons* guesses, sLambda* answer_lambda,
                       sLambda* objective, Cons* constraints, bool maximize)
    : context_(context),
      allocator_(context->gc),
      constraints_(constraints),
      guesses_(guesses),
      objective_(objective),
      answer_lambda_(answer_lambda),
      maximize_(maximize) {
  for (const sCons* c = guesses; c; c = c->_tl)
    if (holds_complex(c->_hd, 0)) complex_ = true;
  const int k = complex_ ? 2 : 1;
  for (sCons* c = constraints; c; c = c->_tl) {
    Anyval* value = Call(reinterpret_cast<sLambda*>(c->_hd), guesses, keys::UNKNOWN_ERROR_TITLE);
    const int count = slots_of(value, k);
    if (count < 0) throw keys::NUM_ELEMENTS_EXPECTING;
    element_counts_.push_back(count);
    m_ += count;
  }
  for (const sCons* c = guesses; c; c = c->_tl) {
    const int count = slots_of(c->_hd, k);
    if (count < 0) throw keys::SLV_BAD_IGUESS;
    guess_slots_.push_back(count);
    n_ += count;
  }
  best_x_.assign(static_cast<size_t>(n_), 0.0);
  overall_best_x_.assign(static_cast<size_t>(n_), 0.0);
}

Anyval* CEvaluator::Call(sLambda* f, Cons* args, const char* no_result_key) const {
  if (!is_kind(reinterpret_cast<const sAnyval*>(f), Lam)) throw no_result_key;
  sAnyval* out = nullptr;
  if (FAILED(context_->callback->EvalLambda(f, args, &out)) || out == nullptr) throw no_result_key;
  if (out->type == Err) {
    const sString* text = as<sError>(out)->description;
    throw static_cast<const char*>(text && text->data.val ? text->data.val : keys::UNKNOWN_ERROR);
  }
  return static_cast<Anyval*>(out);
}

void CEvaluator::Flatten(double* x) const {
  const int k = complex_ ? 2 : 1;
  double* out = x;
  int free_slots = n_;
  for (const sCons* c = guesses_; c; c = c->_tl) flatten_value(c->_hd, k, out, free_slots);
}

Cons* CEvaluator::Unknowns(const double* x) const {
  const int k = complex_ ? 2 : 1;
  ts::gc_vector<Anyval*> values;
  size_t s = 0;
  for (const sCons* c = guesses_; c; c = c->_tl) {
    if (is_kind(c->_hd, Num)) {
      const double re = x[s++];
      const double im = k == 2 ? x[s++] : 0;
      values.push_back(reinterpret_cast<Anyval*>(make_number(allocator_, re, im)));
      continue;
    }
    aMatrix* m = aMatrix::cp(allocator_, as<aMatrix>(static_cast<Anyval*>(c->_hd)), false);
    for (int i = 0; i < m->rows(); ++i)
      for (int j = 0; j < m->cols(); ++j) {
        const int64_t at = i + static_cast<int64_t>(j) * m->_anr;
        const double re = canonical_outside_double(x[s++]);
        const double im = k == 2 ? canonical_outside_double(x[s++]) : 0;
        if (!m->data.rvp && re != 0) m->data.rvp = new_plane(allocator_, m);
        if (m->data.rvp) m->data.rvp[at] = re;
        if (!m->data.ivp && im != 0) m->data.ivp = new_plane(allocator_, m);
        if (m->data.ivp) m->data.ivp[at] = im;
      }
    values.push_back(reinterpret_cast<Anyval*>(m));
  }
  Cons* chain = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it) chain = Cons::mk(allocator_, *it, chain);
  return chain;
}

double CEvaluator::Objective(Cons* unknowns) {
  if (objective_ == nullptr) return 0;
  Anyval* v = Call(objective_, unknowns, keys::UNKNOWN_ERROR_TITLE);
  if (v->type != Num) throw keys::SLV_BAD_OBJ_VALUE;
  const scalar_val z = as<sComplex>(v)->data;
  if (std::fabs(z.ip) >= kImaginaryThreshold) return kComplexObjective;
  return maximize_ ? -z.rp : z.rp;
}

double CEvaluator::ObjectiveAt(const double* x) { return Objective(Unknowns(x)); }

double CEvaluator::Evaluate(const double* x, double* c, double* sum) {
  // Every solver evaluates in its loop: this is where a long solve hears an interruption.
  if (context_->callback->ContinuingAction(1) == 1) throw keys::INTERRUPTED;
  Cons* unknowns = Unknowns(x);
  const int k = complex_ ? 2 : 1;
  std::fill(c, c + m_, 0.0);
  double* out = c;
  int free_slots = m_;
  for (sCons* f = constraints_; f; f = f->_tl) {
    Anyval* v = Call(reinterpret_cast<sLambda*>(f->_hd), unknowns, keys::UNKNOWN_ERROR_TITLE);
    flatten_value(v, k, out, free_slots);
  }
  const double objective = Objective(unknowns);
  // Satisfied inequalities count 0; the squares are added from the last element.
  double error_sum = 0;
  for (int i = m_ - 1; i >= 0; --i) {
    double v = c[i];
    if ((kinds_[i] == 'L' && v < 0) || (kinds_[i] == 'G' && v > 0)) v = 0;
    error_sum += v * v;
  }
  if (sum) *sum = error_sum;
  if (error_sum < best_sum_) {
    std::copy(x, x + n_, best_x_.begin());
    has_best_ = true;
    best_sum_ = error_sum;
  }
  if (error_sum < overall_best_sum_) {
    std::copy(x, x + n_, overall_best_x_.begin());
    has_overall_best_ = true;
    overall_best_sum_ = error_sum;
  }
  return objective;
}

Cons* CEvaluator::AnswerValues(const double* x, bool apply) {
  Cons* unknowns = Unknowns(x);
  if (!apply) return unknowns;
  Anyval* v = Call(answer_lambda_, unknowns, keys::UNKNOWN_ERROR_TITLE);
  if (v->type == List) return static_cast<Cons*>(as<sList>(v)->_list);
  return Cons::mk(allocator_, v, nullptr);
}
