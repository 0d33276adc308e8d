#include "sheetmath/answer_display.h"

#include "sheetmath/cell_to_tree.h"
#include "sheetmath/tree_factory.h"
#include "valuehelpers/registry_dword.h"
#include "values/engine_server.h"

namespace {

constexpr int32_t DEFAULT_UNIT_SYSTEM = 4;
constexpr int DEFAULT_DISPLAY_LIMIT = 600;
constexpr const char* TOO_LARGE_KEY = "too large to display";

int& cached_limit() {
  static int limit = -1;
  return limit;
}

int32_t unit_system_of(ICEngServer2* engine) {
  if (!engine) return DEFAULT_UNIT_SYSTEM;
  void* made = nullptr;
  if (FAILED(engine->QueryInterface(IBuiltIn::iid, &made)) || !made) return DEFAULT_UNIT_SYSTEM;
  auto* builtins = static_cast<IBuiltIn*>(made);
  int32_t system = DEFAULT_UNIT_SYSTEM;
  if (FAILED(builtins->get_UnitSystem(&system))) system = DEFAULT_UNIT_SYSTEM;
  builtins->Release();
  return system;
}

bovStruct placeholder(const char* text) { return {buynullo(), text}; }

}  // namespace

int node_display_limit() {
  if (cached_limit() < 0)
    cached_limit() = read_registry_dword("Preferences", "NODE_DISPLAY_LIMIT", DEFAULT_DISPLAY_LIMIT);
  return cached_limit();
}

void reset_node_display_limit() { cached_limit() = -1; }

bovStruct build_ovalue_answer(const Anyval* value, const AnswerDocument& document,
                              NumericalFormat* format) {
  const int32_t system = unit_system_of(document.engine);
  if (!document.allocator) return placeholder(nullptr);
  CellToTreeTranslator* translator = CellToTreeTranslator::make(
      value, system, document.allocator, document.dims, document.chemistry);
  if (!translator) return placeholder(nullptr);
  tree* shown = translator->GetTree(format);
  bovStruct result{shown, nullptr};
  if (const char* error = translator->GetErrorText()) {
    selltree(shown);
    result = placeholder(error);
  } else if (translator->GetLeafCount() > node_display_limit()) {
    selltree(shown);
    result = placeholder(TOO_LARGE_KEY);
  } else if (!shown) {
    result = placeholder(nullptr);
  }
  translator->Release();
  return result;
}
