// "Orvantis.OCTree": the quantiser as a COM object.
#pragma once

#include "octree/octree.h"
#include "octree_quantizer.h"
#include "platform/com_object.h"
#include "platform/error_info.h"

namespace octree {

class COCTreeImpl final : public ts::ComObject<COCTreeImpl, IOCTree, ISupportErrorInfo> {
 public:
  HRESULT get_MaxNumColors(int16_t* value) override;
  HRESULT put_MaxNumColors(int16_t value) override;
  HRESULT InsertColor(uint8_t r, uint8_t g, uint8_t b) override;
  HRESULT get_NumColors(int16_t* value) override;
  HRESULT QuantizeBitmap(const MYBITMAP* bitmap) override;
  HRESULT Reset() override;
  HRESULT get_ColorPalette(MYLOGPALETTE** palette) override;
  HRESULT GetColorTable(IDispatch** table) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  OctreeQuantizer tree_;
};

HRESULT create_octree(IUnknown* outer, REFIID riid, void** object);

}  // namespace octree
