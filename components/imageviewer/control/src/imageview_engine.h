// The image viewer's own engine interface: the worksheet engine hands it the values of its
// expression and takes back the selection's coordinates and pixel values as engine values.
#pragma once

#include "values/engine_callback.h"

class CImageviewCtrl;

class ImageviewEvaluator final : public ITsxComponent2 {
 public:
  explicit ImageviewEvaluator(CImageviewCtrl& control) : control_(control) {}

  HRESULT QueryInterface(REFIID riid, void** object) override;
  uint32_t AddRef() override;
  uint32_t Release() override;
  HRESULT Initialize(IUnknown* site) override;
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;
  HRESULT Activate(int32_t active) override;
  HRESULT EvalUnwrapped(XfnCallContext* ctx, int32_t n, sAnyval** pairs, sAnyval** result) override;

  // The running evaluation's context (null outside Eval).
  XfnCallContext* context() const { return context_; }

 private:
  CImageviewCtrl& control_;
  XfnCallContext* context_ = nullptr;
};

// The error location of argument k of n inputs (n: the list's length, 1 for other inputs).
int imageview_error_location(int n, int k);
