// Little-endian records in memory: 32-bit numbers and texts behind their 32-bit length. The
// reader checks every count against the bytes left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "lwfc/little_endian.h"

namespace compbase {

template <class Bytes>
void put_u32(Bytes& out, uint32_t v) {
  lwfc::put_le(out, v, 4);
}

template <class Bytes>
void put_text(Bytes& out, const std::string& text) {
  put_u32(out, static_cast<uint32_t>(text.size()));
  out.insert(out.end(), text.begin(), text.end());
}

class ByteRecordReader : public lwfc::LittleEndianReads<ByteRecordReader> {
 public:
  explicit ByteRecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  explicit ByteRecordReader(std::string_view bytes)
      : bytes_(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) {}

  bool bytes(void* out, size_t n) {
    if (left() < n) return false;
    std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
  }
  bool text(std::string& s) {
    uint32_t n = 0;
    if (!u32(n) || n > left()) return false;
    s.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return true;
  }
  size_t left() const { return bytes_.size() - pos_; }
  bool done() const { return pos_ == bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
};

}  // namespace compbase
