// The colour quantiser "Orvantis.OCTree" as its clients see it: the interface's layout and
// the records it takes and gives.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

namespace fileexchange {

#pragma pack(push, 1)
struct DibHeader {
  uint32_t size = 40;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 1;
  uint16_t bit_count = 0;
  uint32_t compression = 0;
  uint32_t size_image = 0;
  int32_t x_per_metre = 0;
  int32_t y_per_metre = 0;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
};
#pragma pack(pop)
static_assert(sizeof(DibHeader) == 40);

struct QuantiserBitmap {
  DibHeader header;
  const uint8_t* colours;  // 4-byte entries
  const uint8_t* bits;
};

struct QuantiserPalette {
  uint16_t version;
  uint16_t count;
  uint8_t entries[1][4];  // red, green, blue, flags; `count` of them
};

struct IOCTree : IUnknown {
  static constexpr IID iid = ts::make_guid("6835B9BF-0235-11D3-989E-00104B38A38C");

  virtual HRESULT get_MaxNumColors(int16_t* value) = 0;
  virtual HRESULT put_MaxNumColors(int16_t value) = 0;
  virtual HRESULT InsertColor(uint8_t r, uint8_t g, uint8_t b) = 0;
  virtual HRESULT get_NumColors(int16_t* value) = 0;
  virtual HRESULT QuantizeBitmap(const QuantiserBitmap* bitmap) = 0;
  virtual HRESULT Reset() = 0;
  // Freed by the caller with CoTaskMemFree.
  virtual HRESULT get_ColorPalette(QuantiserPalette** palette) = 0;
  virtual HRESULT GetColorTable(void** table) = 0;
};

}  // namespace fileexchange
