// The engine's built-in variables of a document, held for one use.
#pragma once

#include "sheetcore/document.h"
#include "values/engine_server.h"

class EngineBuiltins {
 public:
  explicit EngineBuiltins(const docDocument& doc) {
    void* made = nullptr;
    ICEngServer2* engine = doc.engine();
    if (engine != nullptr && SUCCEEDED(engine->QueryInterface(IBuiltIn::iid, &made)))
      p_ = static_cast<IBuiltIn*>(made);
  }
  ~EngineBuiltins() {
    if (p_ != nullptr) p_->Release();
  }
  EngineBuiltins(const EngineBuiltins&) = delete;
  EngineBuiltins& operator=(const EngineBuiltins&) = delete;
  IBuiltIn* get() const { return p_; }

 private:
  IBuiltIn* p_ = nullptr;
};
