// New functions out of functions: two lambdas combined by an operator, composition, and the
// derivative and indefinite integral of a one-parameter lambda from the symbolic kernel.
// Each fills a core-language template with the lambdas' uncompiled bodies and compilation
// environments and compiles the result.
#include <map>
#include <string>

#include "cengxfn/compile.h"
#include "cengxfn/symbolic.h"
#include "entries.h"
#include "pack_values.h"
#include "value_utilities.h"
#include "valuehelpers/value_casts.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"


namespace {

using cengxfn::list_of;
using cengxfn::make_list;
using cengxfn::replace;

sLambda* lambda_of(Anyval* v) { return as<sLambda>(v); }


Anyval* environment_of(const sLambda* f) {
  return reinterpret_cast<Anyval*>(f->_compilation_environment);
}
// The lambda's source body; a lambda the engine made without one (a built-in passed as a
// value) is called as it is: (f x1 .. xn).
Anyval* body_of(ItsAllocator* gc, sLambda* f) {
  if (f->_uncompiled_body != nullptr) return static_cast<Anyval*>(f->_uncompiled_body);
  Cons* call = Cons::mk(gc, value_of(f), nullptr);
  Cons** tail = reinterpret_cast<Cons**>(&call->_tl);
  for (sCons* p = f->_bvs; p != nullptr; p = p->_tl) {
    *tail = Cons::mk(gc, static_cast<Anyval*>(p->_hd), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return value_of(aList::mk(gc, call, 0));
}

// The value with identifiers renamed through the map; lists rebuilt with their error word.
Anyval* rename(ItsAllocator* gc, Anyval* v, const std::map<std::string, std::string>& names) {
  if (const char* name = identifier_name(v)) {
    const auto found = names.find(name);
    if (found == names.end()) return v;
    return value_of(aIdentifier::mk(gc, found->second.c_str(), as<sIdentifier>(v)->_error));
  }
  if (!is_kind(v, List)) return v;
  Cons* head = nullptr;
  Cons** tail = &head;
  for (sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) {
    *tail = Cons::mk(gc, rename(gc, static_cast<Anyval*>(c->_hd), names), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return value_of(aList::mk(gc, head, as<sList>(v)->_error));
}

// The single parameter of a one-parameter lambda, else null.
Anyval* only_parameter(Anyval* v) {
  if (!is_kind(v, Lam)) return nullptr;
  const sCons* params = lambda_of(v)->_bvs;
  if (params == nullptr || params->_tl != nullptr) return nullptr;
  return static_cast<Anyval*>(params->_hd);
}

// The lambda as the kernel is to see it: its source form, which the symbolic request's
// compilation translates in symbolic mode (compiled code runs numerically); a lambda without
// a source as it is.
Anyval* symbolic_form(ItsAllocator* gc, sLambda* f) {
  if (f->_uncompiled_body == nullptr) return value_of(f);
  return make_list(gc, {value_of(lambda_sUnIdent), list_of(gc, f->_bvs),
                        static_cast<Anyval*>(f->_uncompiled_body)});
}

// The kernel's answer to the template about the lambda, as a compiled lambda of its
// parameter.
Anyval* symbolic_transform(XfnCallContext* ctx, Anyval* lambda, const char* key,
                           const char* form, bool with_parameter) {
  return cengxfn::guarded(ctx, [&]() -> Anyval* {
    Anyval* parameter = only_parameter(lambda);
    if (parameter == nullptr) throw key;
    ItsAllocator* gc = ctx->gc;
    auto* environment = static_cast<GlobalList*>(lambda_of(lambda)->_compilation_environment);
    Anyval* subject = symbolic_form(gc, lambda_of(lambda));
    Anyval* request = with_parameter ? replace(gc, form, {subject, parameter})
                                     : replace(gc, form, {subject});
    Anyval* answer = Evaluate(ctx, Compile(ctx, environment, request));
    Anyval* translated = TranslateSymbolicExpression(ctx, answer);
    return Compile(ctx, environment,
                   replace(gc, "(%lambda (%replace0) %replace1)", {parameter, translated}));
  });
}

// f and g of equal parameter counts combined: (lambda (f's parameters) (op f(..) g(..))).
Anyval* combine_lambdas(XfnCallContext* ctx, Anyval* f, Anyval* g, Anyval* op) {
  ItsAllocator* gc = ctx->gc;
  std::map<std::string, std::string> names;
  for (sCons *p = lambda_of(g)->_bvs, *q = lambda_of(f)->_bvs; p != nullptr; p = p->_tl, q = q->_tl) {
    const char* from = identifier_name(p->_hd);
    const char* to = identifier_name(q->_hd);
    if (from != nullptr && to != nullptr) names[from] = to;
  }
  Anyval* renamed = rename(gc, body_of(gc, lambda_of(g)), names);
  Anyval* a = replace(gc, "(%ENV %replace0 %replace1)",
                      {environment_of(lambda_of(f)), body_of(gc, lambda_of(f))});
  Anyval* b = replace(gc, "(%ENV %replace0 %replace1)", {environment_of(lambda_of(g)), renamed});
  Anyval* combined = replace(gc, "(%lambda %replace0 (%replace3 %replace1 %replace2))",
                             {list_of(gc, lambda_of(f)->_bvs), a, b, op});
  return Compile(ctx, nullptr, combined);
}

}  // namespace

Anyval* derivative_op(XfnCallContext* ctx, Anyval* lambda) {
  return symbolic_transform(ctx, lambda, keys::DERIV_FAIL,
                            "(%SYMBOLIC_EVAL (%DERIVATIVE %replace0 %replace1))", true);
}

Anyval* integral_op(XfnCallContext* ctx, Anyval* lambda) {
  return symbolic_transform(ctx, lambda, keys::INTEGRAL_FAIL,
                            "(%SYMBOLIC_EVAL (%INDEFINTEG %replace0))", false);
}

namespace cengxfn {

Anyval* apply_to_lambdas(XfnCallContext* ctx, Anyval* f, Anyval* g, Anyval* op) {
  if (!is_kind(f, Lam) || !is_kind(g, Lam) ||
      list_length(lambda_of(f)->_bvs) != list_length(lambda_of(g)->_bvs))
    return error_value(ctx, keys::INCOMPATIBLE_DOMAINS);
  return guarded(ctx, [&] { return combine_lambdas(ctx, f, g, op); });
}

Anyval* compose(XfnCallContext* ctx, Anyval* f, Anyval* g) {
  return guarded(ctx, [&]() -> Anyval* {
    Anyval* outer = wrap_function(ctx, f);
    Anyval* inner = wrap_function(ctx, g);
    Anyval* parameter = only_parameter(outer);
    const char* name = identifier_name(parameter);
    if (name == nullptr || !is_kind(inner, Lam)) throw keys::COMPOSE_FAIL;
    ItsAllocator* gc = ctx->gc;
    Anyval* applied = replace(gc, "(%ENV %replace0 %replace1)",
                              {environment_of(lambda_of(inner)), body_of(gc, lambda_of(inner))});
    Anyval* body = substitute_identifier(gc, body_of(gc, lambda_of(outer)), name, applied);
    Anyval* composed = replace(gc, "(%lambda %replace0 %replace1)",
                               {list_of(gc, lambda_of(inner)->_bvs), body});
    return Compile(ctx, static_cast<GlobalList*>(lambda_of(outer)->_compilation_environment),
                   composed);
  });
}

}  // namespace cengxfn
