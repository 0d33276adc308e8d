// IOCTree, the colour quantiser "Orvantis.OCTree": one layout of the interface over the records
// each side names, the quantiser's own bitmap and palette types or a client's records of the
// same layout.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

template <class Bitmap, class Palette, class Table>
struct IOCTreeOf : IUnknown {
  static constexpr IID iid = ts::make_guid("6835B9BF-0235-11D3-989E-00104B38A38C");

  virtual HRESULT get_MaxNumColors(int16_t* value) = 0;
  // Refused (E_FAIL) unless the maximum is 0, as after Reset, or when not positive.
  virtual HRESULT put_MaxNumColors(int16_t value) = 0;
  virtual HRESULT InsertColor(uint8_t r, uint8_t g, uint8_t b) = 0;
  virtual HRESULT get_NumColors(int16_t* value) = 0;
  virtual HRESULT QuantizeBitmap(const Bitmap* bitmap) = 0;
  virtual HRESULT Reset() = 0;
  // The caller frees the palette with CoTaskMemFree.
  virtual HRESULT get_ColorPalette(Palette** palette) = 0;
  virtual HRESULT GetColorTable(Table** table) = 0;
};
