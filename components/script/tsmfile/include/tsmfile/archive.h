// The archive form of user-component files and stored script records: little-endian integers,
// 16-byte identifiers in their in-memory byte order and counted strings (a length below 255 in
// one byte; 0xFF and a 16-bit length up to 65533; 0xFF, 0xFFFF and a 32-bit length beyond).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/guid.h"

namespace tsmfile {

class ArchiveReader {
 public:
  ArchiveReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  // Each answers false, consuming nothing more, when the bytes end early.
  bool bytes(void* out, size_t n);
  bool i32(int32_t& out);
  bool u64(uint64_t& out);
  bool string(std::string& out);
  bool guid(GUID& out);
  size_t position() const { return pos_; }
  size_t remaining() const { return size_ - pos_; }

 private:
  template <class T>
  bool number(T& out);
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

class ArchiveWriter {
 public:
  void bytes(const void* data, size_t n);
  void i32(int32_t v);
  void u64(uint64_t v);
  void string(const std::string& s);
  void guid(const GUID& g);
  const std::vector<uint8_t>& data() const { return out_; }
  std::vector<uint8_t> take() { return std::move(out_); }

 private:
  std::vector<uint8_t> out_;
};

}  // namespace tsmfile
