// The colour quantiser "Orvantis.OCTree" as its clients see it: the records it takes and gives.
#pragma once

#include <cstdint>

#include "values/quantiser_interface.h"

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

using IOCTree = IOCTreeOf<QuantiserBitmap, QuantiserPalette, void>;

}  // namespace fileexchange
