// Bitmap files: 1-, 4-, 8- and 24-bit pictures, uncompressed or run-length (8- and 4-bit),
// with the 40-byte information header or the 12-byte core header. The whole file is read at
// construction and every size in it checked against the bytes there are.
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class BmpDecoder final : public Decoder {
 public:
  explicit BmpDecoder(const std::string& path);
  // A file's bytes as they are (the fuzz target's way in).
  static BmpDecoder from_bytes(std::string bytes);

  int status() const override { return error_; }
  int rows() const override { return height_; }
  int cols() const override { return width_; }

 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;
  int colour_failure(int code) const override { return 65536 + code; }

 private:
  BmpDecoder() = default;
  void parse();
  // One file row into indices_ (palette pictures) or rgb_ (24 bits); a code.
  int read_row();
  int read_rle_row(bool four_bit);

  std::string bytes_;
  size_t at_ = 0;  // next byte to read
  int error_ = 0;
  int width_ = 0, height_ = 0, bits_ = 0, compression_ = 0;
  std::vector<uint8_t> palette_;  // red, green, blue per entry
  std::vector<uint8_t> indices_;
  std::vector<uint8_t> rgb_;
};

}  // namespace fileexchange
