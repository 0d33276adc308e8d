#include "sheetmath/symbolic_answers.h"

#include "platform/class_table.h"
#include "symbridge/symbolic_classes.h"
#include "values/allocator.h"
#include "values/engine_callback.h"

namespace {

ITsxComponent* make_translator() {
  void* made = nullptr;
  if (FAILED(ts::create_object(PROGID_MapleToAnyvalTranslator, ITsxComponent::iid, &made)) || made == nullptr)
    return nullptr;
  auto* component = static_cast<ITsxComponent*>(made);
  bool ready = false;
  try {
    ready = component->Initialize(nullptr) == S_OK;
  } catch (...) {
  }
  if (!ready) {
    component->Release();
    return nullptr;
  }
  return component;
}

}  // namespace

SymbolicAnswerReader::~SymbolicAnswerReader() {
  if (translator_ != nullptr) translator_->Release();
}

sAnyval* SymbolicAnswerReader::read(ItsAllocator* gc, sAnyval* answer) {
  if (gc == nullptr || answer == nullptr) return nullptr;
  if (!tried_) {
    tried_ = true;
    translator_ = make_translator();
  }
  if (translator_ == nullptr) return nullptr;
  XfnCallContext ctx{gc, nullptr};
  sAnyval* input = answer;
  sAnyval* value = nullptr;
  try {
    if (translator_->Eval(&ctx, 1, &input, &value) != S_OK) return nullptr;
  } catch (...) {
    return nullptr;
  }
  return value;
}
