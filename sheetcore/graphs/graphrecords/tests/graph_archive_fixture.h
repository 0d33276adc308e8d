// Archives in memory for the graph record tests, and a reader of the stored bytes written
// from the notation of the archive form alone (little-endian numbers, counts of one to four
// bytes with their length in the top two bits, strings as a count and characters, object
// references with their class records).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"

using Bytes = std::vector<uint8_t>;

// An archive of a generation writing into memory; `bytes()` gives what it holds.
class MemoryWriter {
 public:
  explicit MemoryWriter(uint16_t generation)
      : file_(ItsFile::NewMemoryFile()), ar_(file_.get()) {
    ar_.Write_Header(generation);
  }
  tsArchive& ar() { return ar_; }
  // Everything written so far, from the header on.
  Bytes bytes() {
    const int32_t at = file_->Seek(0, ItsFile::current);
    file_->Seek(0, ItsFile::begin);
    Bytes b(static_cast<size_t>(file_->Length()));
    b.resize(file_->Read(b.data(), static_cast<uint32_t>(b.size()), ""));
    file_->Seek(at, ItsFile::begin);
    return b;
  }

 private:
  std::unique_ptr<ItsFile> file_;
  tsArchive ar_;
};

// An archive reading bytes that start with a header.
class MemoryReader {
 public:
  explicit MemoryReader(const Bytes& bytes) : file_(ItsFile::NewMemoryFile()), ar_(file_.get()) {
    if (!bytes.empty()) file_->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), "");
    file_->Rewind();
    ar_.Read_Header();
  }
  tsArchive& ar() { return ar_; }

 private:
  std::unique_ptr<ItsFile> file_;
  tsArchive ar_;
};

// Starts a new object of `cls` by hand: a null reference first (the archive writes its state
// block before it), then the new object's index (taken by `stand_in`) and its class record.
// A reader reads the null first.
inline void begin_new_object(tsArchive& ar, const tsObject* stand_in, const tsRuntimeClass* cls) {
  ar << static_cast<const tsObject*>(nullptr);
  ar << tsCompressedUint32(2u);
  ar.MapObject(stand_in);
  ar.WriteClass(cls);
}

// Reads the stored form by its notation.
class NotationReader {
 public:
  // Starts after the 15-byte header and the 16-byte state block.
  explicit NotationReader(Bytes bytes) : b_(std::move(bytes)), at_(31) {}

  size_t offset() const { return at_; }
  bool at_end() const { return at_ == b_.size(); }
  uint8_t u8() { return need(1), b_[at_++]; }
  uint32_t u32() {
    need(4);
    const uint32_t v = b_[at_] | b_[at_ + 1] << 8 | b_[at_ + 2] << 16 | static_cast<uint32_t>(b_[at_ + 3]) << 24;
    at_ += 4;
    return v;
  }
  int32_t i32() { return static_cast<int32_t>(u32()); }
  uint16_t u16() {
    need(2);
    const uint16_t v = static_cast<uint16_t>(b_[at_] | b_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  double f64() {
    need(8);
    uint64_t v = 0;
    for (int k = 7; k >= 0; --k) v = v << 8 | b_[at_ + static_cast<size_t>(k)];
    at_ += 8;
    double d;
    static_assert(sizeof d == sizeof v);
    __builtin_memcpy(&d, &v, sizeof d);
    return d;
  }
  uint32_t count() {
    const uint8_t first = u8();
    uint32_t v = first & 0x3F;
    for (int k = 0; k < first >> 6; ++k) v = v << 8 | u8();
    return v;
  }
  std::string string() {
    const uint32_t n = count();
    need(n);
    std::string s(b_.begin() + static_cast<long>(at_), b_.begin() + static_cast<long>(at_ + n));
    at_ += n;
    return s;
  }
  // An object reference or an embedded object up to its body: the tag (0 null, 1 embedded,
  // else the new object's index) and the class's name ("" for null).
  std::string object(uint32_t* tag = nullptr) {
    const uint32_t t = count();
    if (tag != nullptr) *tag = t;
    if (t == 0) return "";
    const uint32_t c = count();
    if (c != 0) return classes_.at(c);
    const uint32_t n = u32();
    std::string first;
    for (uint32_t k = 0; k < n; ++k) {
      std::string name = string();
      u16();
      u32();
      classes_[u32()] = name;
      if (k == 0) first = name;
    }
    return first;
  }

 private:
  void need(size_t n) const {
    if (at_ + n > b_.size()) throw std::out_of_range("past the end of the stored bytes");
  }
  Bytes b_;
  size_t at_;
  std::map<uint32_t, std::string> classes_;
};
