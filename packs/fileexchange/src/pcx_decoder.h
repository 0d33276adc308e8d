// PCX files: run-length rows of 1, 2, 4 or 8 bits in one plane (palette pictures) or 8 bits in
// three planes (red, green, blue). The whole file is read at construction.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class PcxDecoder final : public ParsedFileDecoder<PcxDecoder> {
 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;

 private:
  void parse() override;

  int bits_ = 0, planes_ = 0, bytes_per_line_ = 0;
  std::vector<uint8_t> palette_;  // red, green, blue per entry
};

}  // namespace fileexchange
