// csort: the rows of a matrix in ascending order of one column, counted from ORIGIN.
#include <cmath>

#include "valuehelpers/builtin_entry.h"
#include "values/embedded_queries.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"
#include "xfn/determinant.h"
#include "valueops/list_access.h"

namespace {

BaseType kind_of(const sAnyval* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : v->type;
}

template <class R>
R* failure(XfnCallContext* ctx, const char* key, int argno) {
  return reinterpret_cast<R*>(mkError(ctx->gc, key, argno, 0));
}

}  // namespace

aMatrix* csort(XfnCallContext* ctx, aMatrix* m, aComplex* j, aComplex* origin) {
  if (origin->data.ip != 0.0) return failure<aMatrix>(ctx, keys::ILLEGAL_ORIGIN, 0);
  if (!isInteger(ctx, j)) return failure<aMatrix>(ctx, keys::MUST_BE_INTEGER, 2);
  // The whole number that j stands for (it may lie up to 1e-10 below it).
  const double d = std::floor(j->data.rp + 0.1) - origin->data.rp;
  if (!(d >= 0 && d <= m->cols() - 1)) return failure<aMatrix>(ctx, keys::INDEX_OUT_OF_BOUNDS, 1);
  const int column = static_cast<int>(d);
  if (col_contains_ptrs(m, column)) {
    const int kind = col_is_pure_string(m, column);
    if (kind == 1) return failure<aMatrix>(ctx, keys::MAY_NOT_BE_NESTED, 1);
    if (kind == 2) return failure<aMatrix>(ctx, keys::CANNOT_MIX_WHEN_SORTING, 1);
  }
  return sort_by_key(ctx, m, column, SORT_ROWS_BY_COLUMN);
}

Anyval* csort(XfnCallContext* ctx, Anyval* m, Anyval* j, Anyval* origin) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (kind_of(m) != Mat) return failure<Anyval>(ctx, keys::MUST_BE_ARRAY, 1);
    if (kind_of(j) != Num) return failure<Anyval>(ctx, keys::NON_SCALAR_VALUE, 2);
    if (kind_of(origin) != Num) return failure<Anyval>(ctx, keys::ILLEGAL_ORIGIN, 0);
    return reinterpret_cast<Anyval*>(
        csort(ctx, as<aMatrix>(m), as<aComplex>(j), as<aComplex>(origin)));
  });
}
