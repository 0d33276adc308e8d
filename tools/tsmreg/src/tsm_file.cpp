#include "tsmreg/tsm_file.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Files larger than this are not read (the head is a few hundred bytes at most).
constexpr std::streamoff kMaxFile = 1 << 20;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool bytes(void* out, size_t n) {
    if (n > size_ - pos_) return false;
    std::memcpy(out, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  template <class T>
  bool number(T& out) {
    uint8_t b[sizeof(T)];
    if (!bytes(b, sizeof b)) return false;
    uint64_t v = 0;
    for (size_t i = sizeof(T); i-- > 0;) v = (v << 8) | b[i];
    out = static_cast<T>(v);
    return true;
  }
  // A length prefix (byte; 0xFF then 16 bits; 0xFFFF then 32 bits) and the characters.
  bool string(std::string& out) {
    uint8_t b8;
    if (!number(b8)) return false;
    uint64_t length = b8;
    if (b8 == 0xFF) {
      uint16_t b16;
      if (!number(b16)) return false;
      length = b16;
      if (b16 == 0xFFFF) {
        uint32_t b32;
        if (!number(b32)) return false;
        length = b32;
      }
    }
    if (length > size_ - pos_) return false;
    out.assign(reinterpret_cast<const char*>(data_ + pos_), static_cast<size_t>(length));
    pos_ += static_cast<size_t>(length);
    return true;
  }
  bool guid(GUID& out) {
    uint8_t b[16];
    if (!bytes(b, sizeof b)) return false;
    out = ts::guid_from_bytes(b);
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

bool CTSMFile::read(const uint8_t* data, size_t size, std::string& error) {
  Reader r(data, size);
  if (!r.string(tag) || !r.string(name) || !r.guid(clsid) || !r.guid(second) || !r.guid(third) ||
      !r.number(first_integer) || !r.number(second_integer) || !r.number(eight_bytes)) {
    error = "the file ends before its head";
    return false;
  }
  return true;
}

bool CTSMFile::read_file(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in.is_open()) {
    error = "cannot open the file";
    return false;
  }
  std::vector<uint8_t> data;
  char buf[4096];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    data.insert(data.end(), buf, buf + in.gcount());
    if (static_cast<std::streamoff>(data.size()) > kMaxFile) break;
  }
  return read(data.data(), data.size(), error);
}
