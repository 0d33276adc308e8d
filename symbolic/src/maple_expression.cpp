#include "maple_expression.h"

#include <string>

#include "kernel_link.h"
#include "symbridge/keywords.h"
#include "value_of.h"
#include "values/constants.h"
#include "values/message_keys.h"

namespace symbridge {

ItsAllocator* CMapleExpression::allocator() const {
  XfnCallContext* ctx = translator_->context();
  return ctx ? ctx->gc : nullptr;
}

Anyval* CMapleExpression::error(const char* key) const {
  return value_of(aError::mk(allocator(), key, 0, 0, nullptr, nullptr));
}

Anyval* CMapleExpression::evaluate() {
  TransResult text = translator_->translate_value(request_, false);
  const uint8_t flags = text.flags() & ~kQuotedFlag;
  const char* answer = nullptr;
  if (text.flags() & kQuotedFlag) answer = text.text().c_str();
  else answer = evaluate_statement((text.text() + ";").c_str());
  if (answer == nullptr)
    return error(kernel_interrupted() ? keys::INTERRUPTED : kernel_error_key());
  return value_of(aSymbolicExpression::mk(allocator(), post_process_answer(answer), static_cast<char>(flags)));
}

Anyval* CKeywordTest::evaluate() {
  const sCons* items = request_ && request_->type == List ? as<sList>(request_)->_list : nullptr;
  Anyval* v = items && items->_tl ? static_cast<Anyval*>(items->_tl->_hd) : nullptr;
  if (v != nullptr && v->type == Id && keyword_name(v) != nullptr)
    return reinterpret_cast<Anyval*>(sComplexOne);
  return reinterpret_cast<Anyval*>(sComplexZero);
}

}  // namespace symbridge
