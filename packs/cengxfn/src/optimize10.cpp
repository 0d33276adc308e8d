// "-Optimize10": symbolic optimisation for the current engine. A lambda is optimised as its
// body applied to its own parameters (the parameters as kernel names), and the optimised form
// is taken only when it also evaluates.
#include <string>

#include "cengxfn/compile.h"
#include "cengxfn/symbolic.h"
#include "entries.h"
#include "optimize_cost.h"
#include "optimize_support.h"
#include "pack_values.h"
#include "platform/module.h"
#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace cengxfn {

namespace {

// The value of the form compiled without an environment and run in the static one; null when
// it does not compile to a lambda or its evaluation fails.
sAnyval* compile_and_run(XfnCallContext* ctx, Anyval* form) {
  if (ctx->callback == nullptr) return nullptr;
  Anyval* compiled = Compile10(ctx, nullptr, form);
  if (!is_kind(compiled, Lam)) return nullptr;
  sAnyval* out = nullptr;
  if (FAILED(ctx->callback->EvalLambdaInEnv(as<sLambda>(compiled), value_of(sComplexOne), &out)))
    return nullptr;
  return out;
}

// The name as the kernel must see it, through the symbolic bridge's entry: the pack does not
// link the bridge, which is loaded at the first optimisation and kept.
std::string kernel_name_of(const char* name) {
  using Entry = size_t (*)(const char* name, char* out, size_t capacity);
  static const Entry entry = [] {
    HMODULE bridge = LoadLibraryA("symbridge.dll");
    return bridge != nullptr ? ts::module_symbol<Entry>(bridge, "TsxKernelNameOf") : nullptr;
  }();
  const size_t length = entry != nullptr ? entry(name, nullptr, 0) : 0;
  if (length == 0) throw keys::UNKNOWN_ERROR;
  std::string text(length, '\0');
  entry(name, text.data(), length + 1);
  return text;
}

// The lambda's parameters as the kernel sees them: names as symbolic expressions.
Cons* kernel_parameters(ItsAllocator* gc, sCons* params) {
  Cons* head = nullptr;
  Cons** tail = &head;
  for (; params != nullptr; params = params->_tl) {
    Anyval* p = static_cast<Anyval*>(params->_hd);
    if (const char* name = identifier_name(p))
      p = value_of(aSymbolicExpression::mk(gc, kernel_name_of(name).c_str(), 0));
    *tail = Cons::mk(gc, p, nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return head;
}

}  // namespace

Anyval* optimize10(XfnCallContext* ctx, Anyval* expression, Anyval* component) {
  return guarded(ctx, [&]() -> Anyval* {
    ItsAllocator* gc = ctx->gc;
    Cons* params = nullptr;
    Anyval* body = nullptr;
    const bool lambda = anyval_matches(expression, "(-lambda (%...) %a)", &params, &body);
    Anyval* input = lambda ? anyval_format(gc, "(%a ^%c)", expression, kernel_parameters(gc, params))
                           : expression;
    sAnyval* answer = compile_and_run(
        ctx, anyval_format(gc, "(-SYMBOLIC_EVAL (tsry_optimize %a))", input));
    if (answer == nullptr) throw keys::UNKNOWN_ERROR;
    Anyval* candidate = TranslateSymbolicExpression(ctx, static_cast<Anyval*>(answer));
    Anyval* reference = lambda ? body : expression;
    bool taken = accept_optimized(reference, candidate, gc);
    Anyval* result = taken ? candidate : reference;
    if (lambda) result = anyval_format(gc, "(-lambda %c %a)", params, result);
    if (taken) {
      sAnyval* check = compile_and_run(ctx, result);
      if (check == nullptr || is_kind(check, Err)) {
        result = expression;
        taken = false;
      }
    }
    notify_component(ctx, component, 2, taken ? result : nullptr);
    return result;
  });
}

}  // namespace cengxfn
