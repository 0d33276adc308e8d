#include "maple_to_anyval.h"

#include <cstring>

#include "kernel_output_parse.h"
#include "symbridge/kernel_output.h"
#include "value_of.h"
#include "values/message_keys.h"

Anyval* translate_kernel_output(ItsAllocator* gc, const char* text, size_t length) {
  symbridge::OutputParse state(gc, std::string_view(text ? text : "", text ? length : 0));
  int status = 1;
  try {
    status = symbridge::parse_kernel_output(state);
  } catch (const std::bad_alloc&) {
    state.error_key = nullptr;
  }
  if (status == 0 && state.result != nullptr) return state.result;
  // A parse that builds nothing (an empty text) is no value either.
  return symbridge::value_of(
      aError::mk(gc, status == 1 && state.error_key ? state.error_key : keys::COULD_NOT_PARSE, 0, 0,
                 nullptr, nullptr));
}

namespace symbridge {

HRESULT CMapleToAnyvalTranslator::Initialize(IUnknown*) { return S_OK; }

HRESULT CMapleToAnyvalTranslator::Eval(XfnCallContext* ctx, int32_t, sAnyval** inputs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  sAnyval* value = inputs ? inputs[0] : nullptr;
  if (value == nullptr || value->type != SymExpr) {
    *result = value;
    return S_OK;
  }
  if (ctx == nullptr || ctx->gc == nullptr) return E_INVALIDARG;
  const auto* s = as<sSymbolicExpression>(value);
  const char* text = s->data.val ? s->data.val : "";
  try {
    *result = translate_kernel_output(ctx->gc, text, std::strlen(text));
  } catch (...) {
    *result = nullptr;
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace symbridge
