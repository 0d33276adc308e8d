// The tool's stand-in for the engine's call-back: no function arguments, no interruption,
// exact equality off, the random seed stored.
#pragma once

#include "values/engine_callback.h"

namespace xfncall {

class ToolCallback final : public IXfnToCore {
 public:
  HRESULT QueryInterface(REFIID, void** object) override;
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override { return 0; }

  HRESULT EvalLambda(sLambda*, sCons*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT RegisterFunction(sAnyval**) override { return S_OK; }
  HRESULT RegisterLocal(sAnyval**) override { return S_OK; }
  HRESULT UnregisterLocal(sAnyval**) override { return S_OK; }
  HRESULT UnregisterFunction() override { return S_OK; }
  HRESULT SetSeed(int32_t seed) override;
  HRESULT GetSeed(int32_t* seed) override;
  HRESULT ContinuingAction(int32_t) override { return 0; }
  HRESULT DeleteIfNeeded(sAnyval**) override { return S_OK; }
  HRESULT EvalLambda1(sLambda*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT EvalLambda2(sLambda*, sAnyval*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT GetUnitSystem(int32_t* system) override;
  HRESULT EvalLambdaByRef(sLambda*, sCons*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT Compile(sAnyval*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT EvalLambdaInEnv(sLambda*, sAnyval*, sAnyval**) override { return E_NOTIMPL; }
  HRESULT GetExactEquality(int32_t* exact) override;

 private:
  int32_t seed_ = 0;
};

}  // namespace xfncall
