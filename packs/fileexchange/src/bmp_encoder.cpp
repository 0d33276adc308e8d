#include "bmp_encoder.h"

namespace fileexchange {

namespace {

void put16(std::string& b, uint32_t v) {
  b += static_cast<char>(v & 0xFF);
  b += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

}  // namespace

BmpEncoder::BmpEncoder(int bits, int height, int width, const std::vector<uint8_t>& palette)
    : bits_(bits), width_(width) {
  const uint32_t row = static_cast<uint32_t>((int64_t{bits} * width + 31) / 32 * 4);
  const uint32_t colours = bits == 8 ? 256 : 0;
  const uint32_t offset = 54 + 4 * colours;
  const uint32_t image = row * static_cast<uint32_t>(height);
  bytes_.reserve(offset + image);
  bytes_ += "BM";
  put32(bytes_, offset + image);
  put32(bytes_, 0);
  put32(bytes_, offset);
  put32(bytes_, 40);
  put32(bytes_, static_cast<uint32_t>(width));
  put32(bytes_, static_cast<uint32_t>(height));
  put16(bytes_, 1);
  put16(bytes_, static_cast<uint32_t>(bits));
  put32(bytes_, 0);
  put32(bytes_, image);
  put32(bytes_, 0);
  put32(bytes_, 0);
  put32(bytes_, colours);
  put32(bytes_, 0);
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
