// GIF files (87a and 89a): the first image of the file, with its local or the global colour
// table, interlaced or not, after any extensions. The LZW data is decoded at the first read; a
// table that fills at 12 bits goes on decoding with the full table until a clear code comes.
// A picture larger than its LZW data could fill is refused at open ("truncated image").
#pragma once

#include <string>
#include <vector>

#include "decoder.h"

namespace fileexchange {

class GifDecoder final : public Decoder {
 public:
  explicit GifDecoder(const std::string& path);
  static GifDecoder from_bytes(std::string bytes);

  int status() const override { return error_; }
  int rows() const override { return height_; }
  int cols() const override { return width_; }

 protected:
  int read_rows(XfnCallContext* ctx, RowSink& sink, bool grey) override;

 private:
  GifDecoder() = default;
  void parse();
  bool read(size_t n, const uint8_t** out);
  // The image's pixel indices in stored row order; an image error code.
  int decode(std::vector<uint8_t>& pixels) const;

  std::string bytes_;
  size_t at_ = 0;
  int error_ = 0;
  int width_ = 0, height_ = 0, min_code_size_ = 0;
  bool interlaced_ = false;
  size_t data_ = 0;               // the first data sub-block
  std::vector<uint8_t> colours_;  // red, green, blue per entry
};

}  // namespace fileexchange
