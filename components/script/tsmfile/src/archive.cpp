#include "tsmfile/archive.h"

#include <cstring>

namespace tsmfile {

bool ArchiveReader::bytes(void* out, size_t n) {
  if (n > size_ - pos_) return false;
  if (n > 0) std::memcpy(out, data_ + pos_, n);
  pos_ += n;
  return true;
}

template <class T>
bool ArchiveReader::number(T& out) {
  uint8_t b[sizeof(T)];
  if (!bytes(b, sizeof b)) return false;
  uint64_t v = 0;
  for (size_t i = sizeof(T); i-- > 0;) v = (v << 8) | b[i];
  out = static_cast<T>(v);
  return true;
}

bool ArchiveReader::i32(int32_t& out) { return number(out); }
bool ArchiveReader::u64(uint64_t& out) { return number(out); }

bool ArchiveReader::string(std::string& out) {
  const size_t start = pos_;
  uint8_t b8 = 0;
  if (!number(b8)) return false;
  uint64_t length = b8;
  if (b8 == 0xFF) {
    uint16_t b16 = 0;
    if (!number(b16)) return (pos_ = start, false);
    length = b16;
    if (b16 == 0xFFFF) {
      uint32_t b32 = 0;
      if (!number(b32)) return (pos_ = start, false);
      length = b32;
    }
  }
  if (length > size_ - pos_) return (pos_ = start, false);
  out.assign(reinterpret_cast<const char*>(data_ + pos_), static_cast<size_t>(length));
  pos_ += static_cast<size_t>(length);
  return true;
}

bool ArchiveReader::guid(GUID& out) {
  uint8_t b[16];
  if (!bytes(b, sizeof b)) return false;
  out = ts::guid_from_bytes(b);
  return true;
}

void ArchiveWriter::bytes(const void* data, size_t n) {
  const auto* p = static_cast<const uint8_t*>(data);
  out_.insert(out_.end(), p, p + n);
}

void ArchiveWriter::i32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

void ArchiveWriter::u64(uint64_t v) {
  for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ArchiveWriter::string(const std::string& s) {
  const size_t n = s.size();
  if (n < 0xFF) {
    out_.push_back(static_cast<uint8_t>(n));
  } else {
    out_.push_back(0xFF);
    if (n < 0xFFFF - 1) {
      out_.push_back(static_cast<uint8_t>(n));
      out_.push_back(static_cast<uint8_t>(n >> 8));
    } else {
      out_.push_back(0xFF);
      out_.push_back(0xFF);
      i32(static_cast<int32_t>(n));
    }
  }
  bytes(s.data(), n);
}

void ArchiveWriter::guid(const GUID& g) {
  const auto b = ts::guid_to_bytes(g);
  bytes(b.data(), b.size());
}

}  // namespace tsmfile
