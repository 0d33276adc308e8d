// The engine's call-back for tests: every method gives a neutral answer (nothing to evaluate
// or compile, registrations accepted, never interrupted, no unit system, approximate
// equality). Test fakes derive from it and override only what they log or steer.
#pragma once

#include <cstdint>

#include "values/engine_callback.h"

namespace ts::testing {

class FakeEngine : public IXfnToCore {
 public:
  HRESULT QueryInterface(REFIID, void** object) override {
    if (object) *object = nullptr;
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }

  HRESULT EvalLambda(sLambda*, sCons*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT RegisterFunction(sAnyval**) override { return S_OK; }
  HRESULT RegisterLocal(sAnyval**) override { return S_OK; }
  HRESULT UnregisterLocal(sAnyval**) override { return S_OK; }
  HRESULT UnregisterFunction() override { return S_OK; }
  HRESULT SetSeed(int32_t seed) override {
    seed_ = seed;
    return S_OK;
  }
  HRESULT GetSeed(int32_t* seed) override {
    if (!seed) return E_POINTER;
    *seed = seed_;
    return S_OK;
  }
  HRESULT ContinuingAction(int32_t) override { return 0; }
  HRESULT DeleteIfNeeded(sAnyval**) override { return S_OK; }
  HRESULT EvalLambda1(sLambda*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT EvalLambda2(sLambda*, sAnyval*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT GetUnitSystem(int32_t* system) override {
    if (!system) return E_POINTER;
    *system = 0;  // no unit system
    return S_OK;
  }
  HRESULT EvalLambdaByRef(sLambda*, sCons*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT Compile(sAnyval*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT EvalLambdaInEnv(sLambda*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT GetExactEquality(int32_t* exact) override {
    if (!exact) return E_POINTER;
    *exact = 0;
    return S_OK;
  }

 private:
  int32_t seed_ = 0;
};

}  // namespace ts::testing
