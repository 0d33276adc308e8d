// Little-endian numbers: decoding from bytes, appending to a byte container, and the typed reads
// of a reader that supplies `bool bytes(void* out, size_t n)`.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace lwfc {

// The unsigned number of sizeof(T) bytes at `p`, least significant first.
template <class T>
T load_le(const uint8_t* p) {
  T v = 0;
  for (size_t k = sizeof(T); k-- > 0;) v = static_cast<T>(v << 8 | p[k]);
  return v;
}

// Appends the low `count` bytes of `v`, least significant first.
template <class Bytes>
void put_le(Bytes& out, uint64_t v, int count) {
  for (int k = 0; k < count; ++k) out.push_back(static_cast<typename Bytes::value_type>((v >> (8 * k)) & 0xFF));
}

// The typed reads of `Source` (derived from this): each false, the value unset, when the source
// runs short.
template <class Source>
class LittleEndianReads {
 public:
  bool u8(uint8_t& v) { return read(v); }
  bool u16(uint16_t& v) { return read(v); }
  bool u32(uint32_t& v) { return read(v); }
  bool i32(int32_t& v) {
    uint32_t u = 0;
    if (!read(u)) return false;
    v = static_cast<int32_t>(u);
    return true;
  }
  bool f64(double& v) {
    uint64_t u = 0;
    if (!read(u)) return false;
    v = std::bit_cast<double>(u);
    return true;
  }

 private:
  template <class T>
  bool read(T& v) {
    uint8_t b[sizeof(T)];
    if (!static_cast<Source&>(*this).bytes(b, sizeof(T))) return false;
    v = load_le<T>(b);
    return true;
  }
};

}  // namespace lwfc
