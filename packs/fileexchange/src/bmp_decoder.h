// Bitmap files: 1-, 4-, 8-, 16-, 24- and 32-bit pictures, uncompressed, run-length (8- and 4-bit)
// or with colour masks (16 and 32 bits), stored bottom-up or top-down, with the 12-byte core
// header or the information header of any version (40 to 124 bytes). The whole file is read at
// construction and every size in it checked against the bytes there are.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class BmpDecoder final : public ParsedFileDecoder<BmpDecoder> {
 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;
  int colour_failure(int code) const override { return 65536 + code; }

 private:
  void parse() override;
  // One file row into indices_ (palette pictures) or rgb_ (16, 24 and 32 bits); a code.
  int read_row();
  int read_rle_row(bool four_bit);

  // A colour of a 16- or 32-bit pixel: its mask, scaled to 0..255.
  struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t top = 1;
    int of(uint32_t pixel) const;
    static Channel from_mask(uint32_t mask);
  };

  bool top_down_ = false;
  Channel channels_[3];
  int bits_ = 0, compression_ = 0;
  std::vector<uint8_t> palette_;  // red, green, blue per entry
  std::vector<uint8_t> indices_;
  std::vector<uint8_t> rgb_;
};

}  // namespace fileexchange
