// The document's interruption query as the engine's runs ask it: answers as the document does
// and remembers whether it said stop, so that a run's end knows it was stopped without reading
// its result.
#pragma once

#include "values/engine_server.h"

namespace legacy {

class StopWatch final : public IContinue {
 public:
  void watch(IContinue* query) { query_ = query; }
  IContinue* query() const { return query_; }
  bool stopped() const { return stopped_; }
  void set_stopped(bool stopped) { stopped_ = stopped; }

  HRESULT QueryInterface(REFIID, void** object) override {
    if (object != nullptr) *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 1; }   // a member of the engine object
  uint32_t Release() override { return 1; }
  HRESULT FContinue() override {
    if (query_ == nullptr) return S_OK;
    const HRESULT answer = query_->FContinue();
    if (answer == S_FALSE) stopped_ = true;
    return answer;
  }

 private:
  IContinue* query_ = nullptr;
  bool stopped_ = false;
};

}  // namespace legacy
