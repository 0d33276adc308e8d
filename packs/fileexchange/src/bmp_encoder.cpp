#include "bmp_encoder.h"

#include "platform/little_endian.h"

namespace fileexchange {

BmpEncoder::BmpEncoder(int bits, int height, int width, const std::vector<uint8_t>& palette)
    : bits_(bits), width_(width) {
  const uint32_t row = static_cast<uint32_t>((int64_t{bits} * width + 31) / 32 * 4);
  const uint32_t colours = bits == 8 ? 256 : 0;
  const uint32_t offset = 54 + 4 * colours;
  const uint32_t image = row * static_cast<uint32_t>(height);
  bytes_.reserve(offset + image);
  bytes_ += "BM";
  ts::put_le32(bytes_, offset + image);
  ts::put_le32(bytes_, 0);
  ts::put_le32(bytes_, offset);
  ts::put_le32(bytes_, 40);
  ts::put_le32(bytes_, static_cast<uint32_t>(width));
  ts::put_le32(bytes_, static_cast<uint32_t>(height));
  ts::put_le16(bytes_, 1);
  ts::put_le16(bytes_, static_cast<uint32_t>(bits));
  ts::put_le32(bytes_, 0);
  ts::put_le32(bytes_, image);
  ts::put_le32(bytes_, 0);
  ts::put_le32(bytes_, 0);
  ts::put_le32(bytes_, colours);
  ts::put_le32(bytes_, 0);
  for (uint32_t i = 0; i < colours; ++i) {
    const size_t at = 3 * i;
    const bool given = at + 2 < palette.size();
    bytes_ += static_cast<char>(given ? palette[at + 2] : 0);
    bytes_ += static_cast<char>(given ? palette[at + 1] : 0);
    bytes_ += static_cast<char>(given ? palette[at] : 0);
    bytes_ += '\0';
  }
}

void BmpEncoder::write_row(const uint8_t* row) {
  const size_t start = bytes_.size();
  if (bits_ == 24) {
    for (int j = 0; j < width_; ++j) {
      bytes_ += static_cast<char>(row[3 * j + 2]);
      bytes_ += static_cast<char>(row[3 * j + 1]);
      bytes_ += static_cast<char>(row[3 * j]);
    }
  } else {
    bytes_.append(reinterpret_cast<const char*>(row), static_cast<size_t>(width_));
  }
  while ((bytes_.size() - start) % 4) bytes_ += '\0';
}

}  // namespace fileexchange
