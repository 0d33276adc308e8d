// PNG files of every colour type and depth through libpng's simplified reader: grey files as
// grey, others as 8-bit red, green and blue (16-bit samples rounded, transparent parts laid
// over white). The whole file is read at construction and its size checked before the pixels.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class PngDecoder final : public ParsedFileDecoder<PngDecoder> {
 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;
  double grey_of(const uint8_t* rgb) const override { return grey_file_ ? rgb[0] : Decoder::grey_of(rgb); }

 private:
  void parse() override;

  bool grey_file_ = false;
};

// Whether bytes begin with the PNG signature.
bool is_png_signature(const std::string& head);

}  // namespace fileexchange
