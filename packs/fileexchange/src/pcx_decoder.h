// PCX files: run-length rows of 1, 2, 4 or 8 bits in one plane (palette pictures) or 8 bits in
// three planes (red, green, blue). The whole file is read at construction.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class PcxDecoder final : public WholeFileDecoder {
 public:
  explicit PcxDecoder(const std::string& path);
  static PcxDecoder from_bytes(std::string bytes);

 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;

 private:
  PcxDecoder() = default;
  void parse();

  int bits_ = 0, planes_ = 0, bytes_per_line_ = 0;
  std::vector<uint8_t> palette_;  // red, green, blue per entry
};

}  // namespace fileexchange
