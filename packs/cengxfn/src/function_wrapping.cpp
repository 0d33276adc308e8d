// Functions made from values: a built-in function as a compiled lambda, and a constant as a
// compiled function of a lambda's parameters.
#include "cengxfn/compile.h"
#include "entries.h"
#include "pack_values.h"
#include "value_utilities.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace cengxfn {

Anyval* wrap_function(XfnCallContext* ctx, Anyval* f) {
  if (!is_kind(f, Fun)) return f;
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    const sFunction* function = as<sFunction>(f);
    const sString* name = function->data.english_name;
    if (name == nullptr || name->data.val == nullptr) throw keys::UNKNOWN_ERROR;
    Anyval* params = parameter_names(gc, function->_arity);
    Anyval* call = value_of(aList::mk(
        gc, Cons::mk(gc, value_of(aIdentifier::mk(gc, name->data.val)),
                     static_cast<Cons*>(cells_of(params))),
        0));
    return Compile(ctx, nullptr, make_list(gc, {value_of(lambda_sUnIdent), params, call}));
  });
}

Anyval* wrap_any(XfnCallContext* ctx, Anyval* value, Anyval* g) {
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    const sLambda* lambda = is_kind(g, Lam) ? as<sLambda>(g) : nullptr;
    Anyval* params = list_of(gc, lambda != nullptr ? lambda->_bvs : nullptr);
    auto* environment =
        lambda != nullptr ? static_cast<GlobalList*>(lambda->_compilation_environment) : nullptr;
    return Compile(ctx, environment, make_list(gc, {value_of(lambda_sUnIdent), params, value}));
  });
}

}  // namespace cengxfn
