// Little-endian words appended to a byte buffer (std::string or std::vector<uint8_t>).
#pragma once

#include <cstdint>

namespace ts {

template <class Bytes>
void put_le16(Bytes& out, uint32_t v) {
  using Byte = typename Bytes::value_type;
  out.push_back(static_cast<Byte>(v & 0xFF));
  out.push_back(static_cast<Byte>((v >> 8) & 0xFF));
}

template <class Bytes>
void put_le32(Bytes& out, uint32_t v) {
  put_le16(out, v & 0xFFFF);
  put_le16(out, v >> 16);
}

}  // namespace ts
