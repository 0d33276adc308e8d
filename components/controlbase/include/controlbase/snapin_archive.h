// A typed reader and writer over a byte stream that a host hands a component: integers, doubles,
// points, sizes and rectangles little-endian without padding, texts as a 32-bit length and
// their characters, and an object map that writes each shared object once and refers to it
// afterwards. A refused read or write, or a damaged object reference, throws SnapinArchiveError.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class SnapinArchiveError : public std::runtime_error {
 public:
  SnapinArchiveError() : std::runtime_error("bad component archive") {}
};

// The stream: bytes written in order, or read from the start.
class SnapinStream {
 public:
  SnapinStream() = default;  // storing
  explicit SnapinStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)), storing_(false) {}
  bool IsStoring() const { return storing_; }
  void write(const void* data, uint32_t count);
  // False when fewer than `count` bytes are left.
  bool read(void* data, uint32_t count);
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  size_t pos_ = 0;
  bool storing_ = true;
};

struct SnapinPoint {
  int32_t x = 0, y = 0;
};
struct SnapinRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class CSnapinArchive {
 public:
  explicit CSnapinArchive(SnapinStream& stream) : stream_(stream) {}
  bool IsStoring() const { return stream_.IsStoring(); }

  void Write(uint16_t v) { put(&v, 2); }
  void Write(int32_t v) { put(&v, 4); }
  void Write(double v) { put(&v, 8); }
  void Write(const SnapinPoint& p) { Write(p.x), Write(p.y); }
  void Write(const SnapinRect& r) { Write(r.left), Write(r.top), Write(r.right), Write(r.bottom); }
  void Write(const std::string& text);
  void WriteRaw(const void* data, uint32_t count) { put(data, count); }

  void Read(uint16_t& v) { get(&v, 2); }
  void Read(int32_t& v) { get(&v, 4); }
  void Read(double& v) { get(&v, 8); }
  void Read(SnapinPoint& p) { Read(p.x), Read(p.y); }
  void Read(SnapinRect& r) { Read(r.left), Read(r.top), Read(r.right), Read(r.bottom); }
  void Read(std::string& text);
  // At most size - 1 characters of the stored text, terminated; the rest of it is skipped.
  void Read(char* buffer, uint16_t size);
  void ReadRaw(void* data, uint32_t count) { get(data, count); }

  // Before an object is written or read. Storing: writes its reference; true when nothing more
  // is to be written (null, or written before), false when the caller writes the object and
  // then calls AddMap. Loading: reads a reference; true with the object (null, or one read
  // before), false when the caller reads a new object and then calls AddMap with it.
  bool InMap(const void*& object);
  bool AddMap(const void* object);

 private:
  void put(const void* data, uint32_t count) { stream_.write(data, count); }
  void get(void* data, uint32_t count) {
    if (!stream_.read(data, count)) throw SnapinArchiveError();
  }
  SnapinStream& stream_;
  std::map<const void*, uint32_t> stored_;    // storing: object -> id
  std::map<uint32_t, const void*> loaded_;    // loading: id -> object
  uint32_t pending_ = 0;
};
