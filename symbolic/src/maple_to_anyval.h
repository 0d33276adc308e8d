// CMapleToAnyvalTranslator: kernel answers (symbolic-expression values) read back into value
// trees; any other value passes unchanged.
#pragma once

#include "platform/com_object.h"
#include "values/engine_callback.h"

namespace symbridge {

class CMapleToAnyvalTranslator : public ts::ComObject<CMapleToAnyvalTranslator, ITsxComponent> {
 public:
  HRESULT Initialize(IUnknown* site) override;
  // Answers S_OK; a text that does not read gives an error value in *result.
  HRESULT Eval(XfnCallContext* ctx, int32_t n, sAnyval** inputs, sAnyval** result) override;
};

}  // namespace symbridge
