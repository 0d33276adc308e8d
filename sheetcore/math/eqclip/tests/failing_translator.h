// A translator component that fails every call, for the paths that must give nothing then.
#pragma once

#include "testsupport/uncounted.h"
#include "values/engine_callback.h"

struct FailingTranslator final : ts::testing::Uncounted<ITsxComponent> {
  HRESULT Initialize(IUnknown*) override { return S_OK; }
  HRESULT Eval(XfnCallContext*, int32_t, sAnyval**, sAnyval** result) override {
    *result = nullptr;
    return E_FAIL;
  }
};
