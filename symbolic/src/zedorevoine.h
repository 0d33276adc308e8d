// CZedorEvoine: the symbolic engine component. Evaluates engine values in the outside kernel
// (plain expressions, symbolic solve blocks, keyword queries); every failure comes back as
// an error value.
#pragma once

#include "anyval_to_str.h"
#include "platform/com_object.h"
#include "values/engine_callback.h"

namespace symbridge {

class CZedorEvoine : public ts::ComObject<CZedorEvoine, ITsxComponent> {
 public:
  // `site` is the address of a variable holding the caller's allocator. 0 when the kernel
  // runs and the keyword set is loaded, else 1.
  HRESULT Initialize(IUnknown* site) override;
  // 0 with the answer, 1 with an error value made from a failure; E_POINTER without an
  // output, E_INVALIDARG without an allocator.
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;

 private:
  CAnyvalToStr translator_;
};

}  // namespace symbridge
