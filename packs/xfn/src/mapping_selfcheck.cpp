// bugme and bugme2: self-checks that pass a value through the engine's call-back path.
#include "lists_internal.h"
#include "mapping_callback.h"
#include "valuehelpers/builtin_entry.h"
#include "values/constants.h"
#include "xfn/mapping.h"
#include "valueops/matrix_literals.h"

namespace {

// Subscripts its argument at (0, 0) by way of a pair, a list, -mapcar, -car and -cdr, and
// applies that to the array that bugme2 makes of x, so the answer should be x.
constexpr const char* SELF_CHECK =
    "(-let   ((-func (-lambda (M)                 (-SUBSCRIPT M (0 0))))    (-lam (-lambda (M)"
    "            (-car                   (-mapcar (-lambda (-pair)                         "
    "((-cdr -pair) M))                       (-mkListOfUV                         (-cons 0 "
    "-func)))))))  (bugme2 %a -lam))";

}  // namespace

Anyval* bugme(XfnCallContext* ctx, Anyval* x) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    Anyval* expression = read_value_template(ctx->gc, SELF_CHECK, x);
    return compile_and_apply(ctx, 1, expression);
  });
}

Anyval* bugme2(XfnCallContext* ctx, Anyval* x, Anyval* f) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    xfn_lists::ColumnBuilder column(ctx->gc, 2);
    column.store(0, x);
    column.store(1, reinterpret_cast<sAnyval*>(sComplexZero));
    Anyval* array = reinterpret_cast<Anyval*>(column.finish());
    Anyval* result = nullptr;
    if (!xfn_mapping::call_function(ctx, f, {array}, result)) throw "bugme2: function call failed";
    return result;
  });
}
