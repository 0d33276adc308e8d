// TGA files: raw and run-length, colour-mapped, true-colour (16, 24, 32 bits) and grey, in
// either row order and either direction. The whole file is read at construction; every size is
// checked against the bytes there are.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class TgaDecoder final : public ParsedFileDecoder<TgaDecoder> {
 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;

 private:
  void parse() override;
  // The next stored value (an index or a pixel as red, green, blue); false at the file's end.
  bool value(uint8_t* out);
  int read_row(std::vector<uint8_t>& row);

  int bytes_per_pixel_ = 0;
  bool mapped_ = false, run_length_ = false, mirror_ = false, top_down_ = false;
  std::vector<uint8_t> map_;  // red, green, blue per entry
};

// 0 when the file starts with a TGA header the decoder takes, 12 when not, 6 when short.
int probe_tga_file(const std::string& path);

}  // namespace fileexchange
