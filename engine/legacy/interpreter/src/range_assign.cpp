// The range-assignment loop: the elements of a definition over range variables (v[i := rhs,
// M[i, j := rhs, a column M<j> := rhs, or one listed value per pass), assigned in one op code
// that walks every combination of range values, the last range fastest.
#include <vector>

#include "cengxfn/data_files.h"
#include "cengxfn/symbolic.h"
#include "element_rules.h"
#include "evaluator.h"
#include "legacy/compiler.h"
#include "legacy/op_codes.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

struct RangeWalk {
  double initial = 0;
  double step = 0;
  double value = 0;
  int64_t count = 0;
  int64_t pass = 0;
};

const sAnyval* nth(const sCons* c, int64_t k) {
  for (; k > 0 && c != nullptr; --k) c = c->_tl;
  return c != nullptr ? c->_hd : nullptr;
}

double* zero_plane(ItsAllocator* gc, int64_t n) {
  double* plane = nullptr;
  if (n <= 0 || n > INT32_MAX || FAILED(gc->mkDblVec(&plane, static_cast<int32_t>(n))) || plane == nullptr)
    return nullptr;
  for (int64_t k = 0; k < n; ++k) plane[k] = 0;
  return plane;
}

// The result under construction: a copy of the start matrix, or a 1 x 1 zero matrix; either
// with room for `reserve` elements, held by the loop alone. Null when memory is short.
sMatrix* result_shell(ItsAllocator* gc, const sMatrix* start, int64_t reserve) {
  const int64_t rows = start != nullptr ? start->data.dims[0] : 1;
  const int64_t cols = start != nullptr ? start->data.dims[1] : 1;
  const int64_t size = reserve > rows * cols ? reserve : rows * cols;
  const bool complex = start != nullptr && start->data.ivp != nullptr;
  double* real = zero_plane(gc, size);
  double* imag = complex ? zero_plane(gc, size) : nullptr;
  if (real == nullptr || (complex && imag == nullptr)) return nullptr;
  if (start != nullptr)
    for (int64_t j = 0; j < cols; ++j)
      for (int64_t i = 0; i < rows; ++i) {
        real[i + j * rows] = *matrix_element_real(start, static_cast<int32_t>(i), static_cast<int32_t>(j));
        if (imag != nullptr)
          imag[i + j * rows] = *matrix_element_imag(start, static_cast<int32_t>(i), static_cast<int32_t>(j));
      }
  aMatrix* shell = aMatrix::mk(gc, static_cast<int>(rows), static_cast<int>(cols), real, imag,
                               static_cast<unsigned>(size * static_cast<int64_t>(sizeof(double))));
  if (start != nullptr) shell->_flags |= start->_flags & MATRIX_HAS_EMBEDDED;
  shell->_flags |= MATRIX_LOCAL_OWNED;
  return shell;
}

// The flag for embedded values as the cells have it.
void recount_embedded(sMatrix* m) {
  m->_flags &= ~MATRIX_HAS_EMBEDDED;
  for (int32_t j = 0; j < m->data.dims[1]; ++j)
    for (int32_t i = 0; i < m->data.dims[0]; ++i)
      if (matrix_element_slot(m, i, j) != nullptr) {
        m->_flags |= MATRIX_HAS_EMBEDDED;
        return;
      }
}

}  // namespace

Anyval* Evaluator::eval_range_assign(const sOpCode* code, Anyval* frame) {
  const int32_t mode = code->iparam2 & 7;
  const bool listed = (code->iparam2 & RANGE_ASSIGN_LISTED) != 0;
  if (!is_kind(code->Params[2], Sub) || !is_kind(code->Params[3], List) || (listed && !is_kind(code->Params[1], List)))
    return error(keys::ILLEGAL_CONTEXT, 0);
  const sSubscript* element = as<sSubscript>(code->Params[2]);
  const sCons* range_forms = as<sList>(code->Params[3])->_list;
  const int64_t h = list_length(range_forms);

  // The ranges, the last first; each must have a count.
  std::vector<RangeWalk> walks(static_cast<size_t>(h));
  for (int64_t r = h; r-- > 0;) {
    Anyval* v = eval(static_cast<Anyval*>(const_cast<sAnyval*>(nth(range_forms, r))), frame);
    if (unwinding(v)) return v;
    if (!is_kind(v, Rng)) return error(keys::ILLEGAL_CONTEXT, 0);
    double initial = 0, next = 0, last = 0;
    if (!range_bounds(as<sRange>(v), &initial, &next, &last)) return error(keys::ILLEGAL_CONTEXT, 0);
    RangeWalk& walk = walks[static_cast<size_t>(r)];
    walk.initial = initial;
    walk.step = next - initial;
    walk.count = range_values(initial, next, last);
  }
  for (const RangeWalk& walk : walks)
    if (walk.count <= 0) return error(keys::ILLEGAL_RANGE, 0);

  // The target as it stands: a name bound to nothing starts as 0.
  const sAnyval* target = code->Params[0];
  Anyval* start = value_of(make_number(s_.gc, 0, 0));
  if (!is_kind(target, Id) || as<sIdentifier>(target)->_idtype != ID_FREE) {
    start = eval(static_cast<Anyval*>(const_cast<sAnyval*>(target)), frame);
    if (unwinding(start)) return start;
  }
  const sMatrix* start_matrix = is_kind(start, Mat) ? as<sMatrix>(start) : nullptr;

  // The loop's frame: the target's value, the result, the range variables, the right side's
  // locals.
  const int32_t size = code->iparam1 > 2 + h ? code->iparam1 : static_cast<int32_t>(2 + h);
  aAnyvalVec* locals = aAnyvalVec::mk(s_.gc, size + 1);
  locals->slots()[0] = frame;
  for (int32_t k = 1; k <= size; ++k) locals->slots()[k] = value_of(make_number(s_.gc, 0, 0));
  Anyval* inner = value_of(locals);
  auto local = [&](int64_t k) -> sAnyval*& { return locals->slots()[k + 1]; };
  auto bind = [&](int64_t r, double x) { local(2 + r) = value_of(make_number(s_.gc, x, 0)); };
  local(0) = start;

  // The room of the result, from the subscripts at the range variables' extreme values.
  int64_t extent[2] = {1, 1};
  if (h > 0) {
    for (int64_t r = 0; r < h; ++r) {
      const RangeWalk& walk = walks[static_cast<size_t>(r)];
      const double x = walk.initial + static_cast<double>(walk.count - 1) * walk.step;
      bind(r, x > walk.initial ? x : walk.initial);
    }
    int k = 0;
    for (const sCons* c = element->subs != nullptr ? element->subs->_list : nullptr; c != nullptr && k < 2;
         c = c->_tl, ++k) {
      if (is_named(c->_hd, "..")) continue;
      Anyval* v = eval(static_cast<Anyval*>(c->_hd), inner);
      if (unwinding(v)) return v;
      int64_t index = 0;
      if (const char* key = index_of(v, &index)) return error(key, element->subs->_error);
      if (index < 0) return error(keys::INDEX_OUT_OF_BOUNDS, element->subs->_error);
      extent[k] = index + 1;
    }
  }
  if (start_matrix != nullptr) {
    if (start_matrix->data.dims[0] > extent[0]) extent[0] = start_matrix->data.dims[0];
    if (start_matrix->data.dims[1] > extent[1]) extent[1] = start_matrix->data.dims[1];
  }
  if (extent[0] * extent[1] > MATRIX_ELEMENT_LIMIT) return error(keys::OUT_OF_MEMORY, 0);
  sMatrix* shell = result_shell(s_.gc, start_matrix, extent[0] * extent[1]);
  if (shell == nullptr) return error(keys::OUT_OF_MEMORY, 0);
  local(1) = value_of(static_cast<aMatrix*>(shell));

  // Every combination of range values, the last range fastest; each pass its own numbers, so
  // that a closure made by the right side keeps its pass's values.
  for (int64_t r = 0; r < h; ++r) {
    walks[static_cast<size_t>(r)].value = walks[static_cast<size_t>(r)].initial;
    bind(r, walks[static_cast<size_t>(r)].initial);
  }
  const sCons* values = listed ? as<sList>(code->Params[1])->_list : nullptr;
  for (;;) {
    const sAnyval* rhs = code->Params[1];
    if (listed) {
      if (values == nullptr) break;
      rhs = values->_hd;
      values = values->_tl;
    }
    local(0) = start_matrix != nullptr ? local(1) : start;
    if (mode != 4) {
      // The target's local holds the result too: no change in place through it.
      sMatrix* result = as<sMatrix>(local(1));
      result->_flags &= ~MATRIX_LOCAL_OWNED;
      Anyval* v = eval(static_cast<Anyval*>(const_cast<sAnyval*>(rhs)), inner);
      if (unwinding(v)) return v;
      // "until" has ended the loop: the elements assigned so far stay.
      if (is_named(v, "-not_available")) break;
      if ((result->_flags & MATRIX_SHARED) == 0 && result->_copy_on_write_info == 0)
        result->_flags |= MATRIX_LOCAL_OWNED;
      Anyval* assigned = assign_element(element, v, inner);
      if (unwinding(assigned)) return assigned;
    }
    if (interrupted()) return error(keys::INTERRUPTED, 0);
    // An "until" of this pass that no check answered for (one of the listed values) ends the
    // loop after the pass, as does READ reaching the end of its data file.
    if (get_the_stupid_until_global() != 0 || get_read_eof_global() != 0) break;
    bool more = false;
    for (int64_t r = h; r-- > 0 && !more;) {
      RangeWalk& walk = walks[static_cast<size_t>(r)];
      if (++walk.pass < walk.count) {
        walk.value += walk.step;
        more = true;
      } else {
        walk.pass = 0;
        walk.value = walk.initial;
      }
      bind(r, walk.value);
    }
    if (!more) break;
  }
  sMatrix* result = as<sMatrix>(local(1));
  recount_embedded(result);
  // The definition's value is shared from here on.
  result->_flags &= ~MATRIX_LOCAL_OWNED;
  return static_cast<Anyval*>(local(1));
}

}  // namespace legacy
