#include "plot3d/archive.h"

#include <cstring>

namespace plot3d {

void ArchiveWriter::put(const void* p, size_t n) {
  const auto* b = static_cast<const uint8_t*>(p);
  bytes_.insert(bytes_.end(), b, b + n);
}

void ArchiveWriter::string(const std::string& s) {
  const size_t n = s.size();
  if (n < 255) {
    bytes_.push_back(static_cast<uint8_t>(n));
  } else if (n < 0xFFFE) {
    bytes_.push_back(0xFF);
    const uint16_t w = static_cast<uint16_t>(n);
    put(&w, 2);
  } else {
    bytes_.push_back(0xFF);
    const uint16_t w = 0xFFFF;
    put(&w, 2);
    const uint32_t d = static_cast<uint32_t>(n);
    put(&d, 4);
  }
  put(s.data(), n);
}

size_t ArchiveReader::length() {
  const uint8_t b = get<uint8_t>();
  if (b < 0xFF) return b;
  const uint16_t w = get<uint16_t>();
  if (w < 0xFFFF) return w;
  return get<uint32_t>();
}

std::string ArchiveReader::string() {
  // The wide form begins with 0xFF 0xFFFE.
  if (remaining() >= 3 && p_[0] == 0xFF && p_[1] == 0xFE && p_[2] == 0xFF) {
    p_ += 3;
    const size_t n = length();
    if (n > remaining() / 2) throw ArchiveEnd();
    std::string s;
    s.reserve(n);
    for (size_t k = 0; k < n; ++k) {
      const uint16_t c = get<uint16_t>();
      s.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    return s;
  }
  const size_t n = length();
  if (n > remaining()) throw ArchiveEnd();
  std::string s(reinterpret_cast<const char*>(p_), n);
  p_ += n;
  return s;
}

}  // namespace plot3d
