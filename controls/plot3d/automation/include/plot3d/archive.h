// The archive encoding of saved settings: little-endian values with no names or padding
// (2 bytes I2, 4 bytes I4 and R4, 8 bytes R8, 1 byte BOOL) and counted strings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace plot3d {

// Raised when a stream ends before a value or holds a malformed string.
struct ArchiveEnd : std::runtime_error {
  ArchiveEnd() : std::runtime_error("unexpected end of saved data") {}
};

class ArchiveWriter {
 public:
  void i2(int16_t v) { put(&v, 2); }
  void i4(int32_t v) { put(&v, 4); }
  void r4(float v) { put(&v, 4); }
  void r8(double v) { put(&v, 8); }
  void boolean(bool v) { bytes_.push_back(v ? 1 : 0); }
  // The length (1 byte below 255; 0xFF and 16 bits below 0xFFFE; else 0xFF, 0xFFFF and 32
  // bits), then the characters.
  void string(const std::string& s);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void put(const void* p, size_t n);
  std::vector<uint8_t> bytes_;
};

class ArchiveReader {
 public:
  ArchiveReader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  int16_t i2() { return get<int16_t>(); }
  int32_t i4() { return get<int32_t>(); }
  float r4() { return get<float>(); }
  double r8() { return get<double>(); }
  uint8_t boolean() { return get<uint8_t>(); }
  // Also reads the wide form (0xFF, 0xFFFE, then a length in 16-bit characters); characters
  // beyond Latin-1 become '?'.
  std::string string();
  size_t remaining() const { return static_cast<size_t>(end_ - p_); }

 private:
  template <class T>
  T get() {
    if (remaining() < sizeof(T)) throw ArchiveEnd();
    T v;
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return v;
  }
  size_t length();
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace plot3d
