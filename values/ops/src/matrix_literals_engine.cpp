// Value templates read for the engine and evaluated through it.
#include <cstdarg>

#include "values/engine_callback.h"
#include "values/message_keys.h"
#include "valueops/matrix_literals.h"
#include "valuetemplates/template_reader.h"

Anyval* read_value_template(ItsAllocator* gc, const char* text, ...) {
  va_list args;
  va_start(args, text);
  const char* cursor = text;
  Anyval* v = nullptr;
  try {
    v = vread_template_value(gc, &cursor, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
  return v;
}

Anyval* compile_and_apply(XfnCallContext* ctx, int n, Anyval* value) {
  IXfnToCore* engine = ctx->callback;
  if (engine == nullptr) throw keys::UNKNOWN_ERROR;
  sAnyval* compiled = nullptr;
  if (FAILED(engine->Compile(nullptr, value, &compiled)) || compiled == nullptr ||
      is_pseudo_pointer(compiled) || compiled->type != Lam)
    throw keys::UNKNOWN_ERROR;
  aComplex* argument = make_number(ctx->gc, n, 0);
  sAnyval* result = nullptr;
  if (FAILED(engine->EvalLambdaInEnv(reinterpret_cast<sLambda*>(compiled),
                                     reinterpret_cast<sAnyval*>(argument), &result)))
    throw keys::UNKNOWN_ERROR;
  return static_cast<Anyval*>(result);
}
