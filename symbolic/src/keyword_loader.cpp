// Loading the keyword set from the kernel's answer to get_keyword_set().
#include <string>
#include <vector>

#include "value_of.h"
#include "kernel_link.h"
#include "keyword_set.h"
#include "platform/class_table.h"
#include "platform/unknown.h"
#include "symbridge/keywords.h"
#include "symbridge/symbolic_classes.h"
#include "values/engine_callback.h"

namespace symbridge {

bool keyword_set_filled();

bool load_keyword_set(ItsAllocator* gc) {
  if (keyword_set_filled()) return true;
  if (gc == nullptr || !start_kernel()) return false;
  const char* output = evaluate_statement("get_keyword_set();");
  if (output == nullptr) return false;
  void* object = nullptr;
  if (FAILED(ts::create_object(PROGID_MapleToAnyvalTranslator, ITsxComponent::iid, &object))) return false;
  ts::ComPtr<ITsxComponent> translator;
  translator.Attach(static_cast<ITsxComponent*>(object));  // released when the load ends
  sAnyval* text = value_of(aSymbolicExpression::mk(gc, output, 0));
  sAnyval* answer = nullptr;
  XfnCallContext ctx{gc, nullptr};
  if (FAILED(translator->Eval(&ctx, 1, &text, &answer)) || answer == nullptr || answer->type != List)
    return false;
  std::vector<std::string> names;
  for (const sCons* c = as<sList>(answer)->_list; c != nullptr; c = c->_tl)
    if (c->_hd != nullptr && c->_hd->type == Id && as<aIdentifier>(c->_hd)->name())
      names.push_back(as<aIdentifier>(c->_hd)->name());
  fill_keyword_set(names);
  return true;
}

}  // namespace symbridge

bool load_keywords(ItsAllocator* gc) {
  try {
    return symbridge::load_keyword_set(gc);
  } catch (...) {
    return false;
  }
}
