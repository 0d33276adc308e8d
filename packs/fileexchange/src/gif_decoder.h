// GIF files (87a and 89a): the first image of the file, with its local or the global colour
// table, interlaced or not, after any extensions. The LZW data is decoded at the first read; a
// table that fills at 12 bits goes on decoding with the full table until a clear code comes.
// A picture larger than its LZW data could fill is refused at open ("truncated image").
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class GifDecoder final : public ParsedFileDecoder<GifDecoder> {
 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;

 private:
  void parse() override;
  bool read(size_t n, const uint8_t** out);
  // The image's pixel indices in stored row order; an image error code.
  int decode(std::vector<uint8_t>& pixels) const;

  int min_code_size_ = 0;
  bool interlaced_ = false;
  size_t data_ = 0;               // the first data sub-block
  std::vector<uint8_t> colours_;  // red, green, blue per entry
};

}  // namespace fileexchange
