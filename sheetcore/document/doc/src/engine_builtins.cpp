#include "sheetcore/engine_builtins.h"

ts::ComPtr<IBuiltIn> engine_builtins(ICEngServer2* engine) {
  ts::ComPtr<IBuiltIn> builtins;
  void* made = nullptr;
  if (engine != nullptr && SUCCEEDED(engine->QueryInterface(IBuiltIn::iid, &made)))
    builtins.Attach(static_cast<IBuiltIn*>(made));
  return builtins;
}
