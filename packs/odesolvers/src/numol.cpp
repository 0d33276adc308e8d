// numol: partial differential equations in x and t from the worksheet. It writes one call of
// "-pdesolve" from a template, has the engine compile and evaluate it, and lays the solution
// matrices side by side. "-numol_help1" and "-numol_help2" turn the user's boundary-condition
// matrix into the kinds and values that "-pdesolve" takes.
#include <cstring>

#include "ivp_common.h"
#include "odesolvers/entries.h"
#include "values/embedded.h"
#include "values/message_keys.h"
#include "valueops/engine_support.h"
#include "valueops/equality.h"
#include "valueops/matrix_literals.h"
#include "valuehelpers/engine_values.h"

namespace odesolvers {

namespace {

constexpr const char* CALL_TEMPLATE =
    "(-pdesolve %a %a %a %a %a %a %a %a 1    (-lambda (x t -u -ux -uxx -v) (%a x t -u -ux -uxx))"
    "    %a    0 0 0 0 0 0   %a    (-lambda (t -v) (-list2vec (-numol_help2 0 @\"D\" (%a t))))"
    "   (-lambda (t -v) (-list2vec (-numol_help2 1 @\"D\" (%a t))))"
    "   (-lambda (t -v) (-list2vec (-numol_help2 0 @\"N\" (%a t))))"
    "   (-lambda (t -v) (-list2vec (-numol_help2 1 @\"N\" (%a t)))))";

Anyval* new_number(XfnCallContext* ctx, double re, double im) {
  sComplex* z = make_number(ctx->gc, re, im);
  return value_of(z);
}

// Element (i, j) as a value: the nested value it holds, else a number of its two parts.
Anyval* element_value(XfnCallContext* ctx, const sMatrix* m, int i, int j) {
  const double re = real_element(m, i, j);
  if (sAnyval* nested = embedded_value(re)) return static_cast<Anyval*>(nested);
  const double im = m->data.ivp != nullptr ? m->data.ivp[i + static_cast<int64_t>(m->_anr) * j] : 0.0;
  return new_number(ctx, plain_number(re), im);
}

bool is_text(const sAnyval* v, const char* text) {
  return is_kind(v, Str) && std::strcmp(reinterpret_cast<const sString*>(v)->data.val, text) == 0;
}

// A boundary-condition matrix: a matrix of at least three columns.
const sMatrix* conditions_of(const sAnyval* v) {
  if (!is_kind(v, Mat) || reinterpret_cast<const sMatrix*>(v)->data.dims[1] < 3)
    throw keys::NUMOL_BAD_BOUNDARY;
  return reinterpret_cast<const sMatrix*>(v);
}

// Whether a condition entry gives a value: a plain or nested number does, the string "NA" does
// not; anything else is refused.
bool usable(const sMatrix* m, int i, int j, double& value) {
  const double re = real_element(m, i, j);
  if (!is_embedded(re)) {
    value = plain_number(re);
    return true;
  }
  const sAnyval* nested = embedded_value(re);
  if (is_kind(nested, Num)) {
    value = number_of(nested).rp;
    return true;
  }
  if (is_text(nested, "NA")) return false;
  throw keys::NUMOL_BAD_BOUNDARY;
}

}  // namespace

}  // namespace odesolvers

using namespace odesolvers;

Anyval* numol_help1(XfnCallContext* ctx, Anyval* conditions) {
  return ode_entry(ctx, [&]() -> Anyval* {
    const sMatrix* m = conditions_of(conditions);
    const int n = m->data.dims[0];
    aMatrix* k = new_real_matrix(ctx, n, 2);
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < 2; ++j) {
        element(k->data.rvp, k->_anr, i, j) = 1.0;
        double value = 0;
        if (!usable(m, i, j, value)) continue;
        Anyval* kind = element_value(ctx, m, i, 2);
        if (is_text(kind, "D"))
          element(k->data.rvp, k->_anr, i, j) += 1.0;
        else if (is_text(kind, "N"))
          element(k->data.rvp, k->_anr, i, j) += 2.0;
        else if (!is_text(kind, "NA"))
          throw keys::NUMOL_BAD_BOUNDARY;
      }
    }
    return value_of(k);
  });
}

Anyval* numol_help2(XfnCallContext* ctx, Anyval* side, Anyval* kind, Anyval* conditions) {
  return ode_entry(ctx, [&]() -> Anyval* {
    const int end = whole_number_of(side);
    if (end != 0 && end != 1) throw keys::NUMOL_BAD_BOUNDARY;
    const sMatrix* m = conditions_of(conditions);
    Cons* first = nullptr;
    Cons* last = nullptr;
    for (int i = 0; i < m->data.dims[0]; ++i) {
      double value = 0;
      if (!DeepEquals(element_value(ctx, m, i, 2), kind) || !usable(m, i, end, value)) continue;
      Cons* cell = Cons::mk(ctx->gc, new_number(ctx, value, 0.0), nullptr);
      if (last == nullptr)
        first = cell;
      else
        last->_tl = cell;
      last = cell;
    }
    return value_of(aList::mk(ctx->gc, first, 0));
  });
}

Anyval* numol(XfnCallContext* ctx, Anyval* x_range, Anyval* xpts, Anyval* t_range, Anyval* tpts,
              Anyval* npde, Anyval* npae, Anyval* rhs, Anyval* initial, Anyval* boundary) {
  return ode_entry(ctx, [&]() -> Anyval* {
    auto range = [](const sAnyval* v) {
      return is_kind(v, Mat) && reinterpret_cast<const sMatrix*>(v)->data.dims[0] == 2 &&
             reinterpret_cast<const sMatrix*>(v)->data.dims[1] == 1;
    };
    if (!range(x_range)) throw keys::MUST_BE_MATRIX_2X1_ARG[1];
    if (!range(t_range)) throw keys::MUST_BE_MATRIX_2X1_ARG[3];
    const auto* xm = reinterpret_cast<const sMatrix*>(x_range);
    const auto* tm = reinterpret_cast<const sMatrix*>(t_range);
    Anyval* x0 = element_value(ctx, xm, 0, 0);
    Anyval* x1 = element_value(ctx, xm, 1, 0);
    Anyval* t0 = element_value(ctx, tm, 0, 0);
    Anyval* t1 = element_value(ctx, tm, 1, 0);
    Anyval* kinds = nullptr;
    if (is_kind(boundary, Lam)) {
      kinds = read_value_template(ctx->gc, "(-numol_help1 (%a %a))", boundary, t0);
    } else {
      const int n = whole_number_of(npde) + whole_number_of(npae);
      aMatrix* ones = new_real_matrix(ctx, n > 0 ? n : 0, 2);
      for (int i = 0; i < (n > 0 ? n : 0); ++i)
        for (int j = 0; j < 2; ++j) element(ones->data.rvp, ones->_anr, i, j) = 1.0;
      kinds = value_of(ones);
    }
    Anyval* form = read_value_template(ctx->gc, CALL_TEMPLATE, x0, x1, xpts, t0, t1, tpts, npde,
                                       npae, rhs, initial, kinds, boundary, boundary, boundary,
                                       boundary);
    Anyval* solution = compile_and_apply(ctx, 1, form);
    if (!is_kind(solution, List)) return solution;
    // The matrices side by side: equation i's block starts at column i c.
    const sCons* cells = reinterpret_cast<const sList*>(solution)->_list;
    if (cells == nullptr || !is_kind(cells->_hd, Mat)) return solution;
    const auto* head = reinterpret_cast<const sMatrix*>(cells->_hd);
    const int r = head->data.dims[0], c = head->data.dims[1];
    int count = 0;
    for (const sCons* cell = cells; cell != nullptr; cell = cell->_tl) ++count;
    aMatrix* out = new_real_matrix(ctx, r, int64_t{count} * c);
    int i = 0;
    for (const sCons* cell = cells; cell != nullptr; cell = cell->_tl, ++i) {
      if (!is_kind(cell->_hd, Mat)) continue;
      const auto* m = reinterpret_cast<const sMatrix*>(cell->_hd);
      for (int j = 0; j < r && j < m->data.dims[0]; ++j)
        for (int k = 0; k < c && k < m->data.dims[1]; ++k)
          element(out->data.rvp, out->_anr, j, k + static_cast<int64_t>(c) * i) = real_element(m, j, k);
    }
    return value_of(out);
  });
}
