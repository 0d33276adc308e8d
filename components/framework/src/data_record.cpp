// The stored form of component data: a buffered reader that hands back what it read beyond
// the record, and the writer.
#include "lwfc/data_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <new>

#include "lwfc/little_endian.h"
#include "lwfc/text_cells.h"
#include "platform/utf.h"

namespace lwfc {
namespace {

constexpr uint32_t kBufferSize = 4096;
constexpr uint32_t kVersion = 1;

// Reads through a 4096-byte buffer; `finish` seeks the stream back over unread bytes.
class Reader : public LittleEndianReads<Reader> {
 public:
  explicit Reader(IStream* stream) : stream_(stream) {}

  bool bytes(void* out, size_t n) {
    auto* dst = static_cast<uint8_t*>(out);
    while (n > 0) {
      if (pos_ == end_ && !fill()) return false;
      const size_t k = std::min(n, end_ - pos_);
      std::memcpy(dst, buffer_.data() + pos_, k);
      pos_ += k;
      dst += k;
      n -= k;
    }
    return true;
  }
  bool finish() {
    if (pos_ == end_) return true;
    LARGE_INTEGER back;
    back.QuadPart = -static_cast<int64_t>(end_ - pos_);
    return SUCCEEDED(stream_->Seek(back, STREAM_SEEK_CUR, nullptr));
  }

 private:
  bool fill() {
    uint32_t got = 0;
    const HRESULT hr = stream_->Read(buffer_.data(), kBufferSize, &got);
    if (FAILED(hr) || got == 0) return false;
    pos_ = 0;
    end_ = got;
    return true;
  }

  IStream* stream_;
  std::array<uint8_t, kBufferSize> buffer_{};
  size_t pos_ = 0;
  size_t end_ = 0;
};

// The prefix of a text: its length in units, and whether the units are UTF-16.
bool read_prefix(Reader& in, uint32_t& length, bool& wide) {
  wide = false;
  for (;;) {
    uint8_t b = 0;
    if (!in.u8(b)) return false;
    if (b < 0xFF) {
      length = b;
      return true;
    }
    uint16_t w = 0;
    if (!in.u16(w)) return false;
    if (w == 0xFFFE) {
      if (wide) return false;  // one wide marker only
      wide = true;
      continue;
    }
    if (w < 0xFFFF) {
      length = w;
      return true;
    }
    return in.u32(length);
  }
}

// Reads `n` bytes in pieces, so that a length past the stream's end allocates little.
bool read_grown(Reader& in, std::string& out, uint64_t n) {
  constexpr uint64_t kPiece = 1 << 16;
  out.clear();
  while (n > 0) {
    const size_t k = static_cast<size_t>(std::min(n, kPiece));
    const size_t at = out.size();
    out.resize(at + k);
    if (!in.bytes(out.data() + at, k)) return false;
    n -= k;
  }
  return true;
}

bool read_text(Reader& in, std::string& text) {
  uint32_t length = 0;
  bool wide = false;
  if (!read_prefix(in, length, wide)) return false;
  if (!wide) {
    if (!read_grown(in, text, length)) return false;
  } else {
    std::string raw;
    if (!read_grown(in, raw, uint64_t{length} * 2)) return false;
    std::u16string units(length, u'\0');
    for (uint32_t k = 0; k < length; ++k)
      units[k] = static_cast<char16_t>(static_cast<uint8_t>(raw[2 * k]) |
                                       static_cast<uint8_t>(raw[2 * k + 1]) << 8);
    text = ts::utf16_to_utf8(units);
  }
  if (const size_t nul = text.find('\0'); nul != std::string::npos) text.resize(nul);
  return true;
}

// Bytes in memory, then written to the stream in one piece.
class Writer {
 public:
  void u32(uint32_t v) { put_le(out_, v, 4); }
  void f64(double d) { put_le(out_, std::bit_cast<uint64_t>(d), 8); }
  void text(const std::string& s) {
    const std::string prefix = text_prefix(static_cast<uint32_t>(s.size()));
    out_.insert(out_.end(), prefix.begin(), prefix.end());
    out_.insert(out_.end(), s.begin(), s.end());
  }
  HRESULT flush(IStream* stream) {
    size_t at = 0;
    while (at < out_.size()) {
      const uint32_t k = static_cast<uint32_t>(std::min<size_t>(out_.size() - at, 1u << 30));
      uint32_t written = 0;
      if (FAILED(stream->Write(out_.data() + at, k, &written)) || written != k) return E_FAIL;
      at += k;
    }
    return S_OK;
  }

 private:
  std::vector<uint8_t> out_;
};

}  // namespace

std::string text_prefix(uint32_t length) {
  std::string p;
  if (length < 0xFF) {
    put_le(p, length, 1);
  } else if (length < 0xFFFE) {
    put_le(p, 0xFF, 1);
    put_le(p, length, 2);
  } else {
    put_le(p, 0xFF, 1);
    put_le(p, 0xFFFF, 2);
    put_le(p, length, 4);
  }
  return p;
}

HRESULT write_data_record(IStream* stream, bool complex, const DataRecord& record) {
  if (stream == nullptr) return E_POINTER;
  const bool sized = record.rows > 0 && record.columns > 0;
  const size_t n = sized ? static_cast<size_t>(record.rows) * record.columns : 0;
  if (record.cells.size() != n || (!record.imaginary.empty() && record.imaginary.size() != n))
    return E_INVALIDARG;
  try {
    Writer out;
    out.u32(kVersion);
    out.u32(sized ? (complex ? 3 : 1) : 0);
    out.u32(sized ? 8 : 0);
    out.u32(!sized ? 0 : (n == 1 ? 1 : 2));
    out.u32(0);
    out.u32(0);
    out.u32(static_cast<uint32_t>(record.columns - 1));
    out.u32(static_cast<uint32_t>(record.rows - 1));
    out.u32(static_cast<uint32_t>(n));
    size_t next_text = 0;
    for (size_t k = 0; k < n; ++k) {
      if (next_text < record.texts.size() && record.texts[next_text].first == k) {
        out.u32(0);  // the free half
        out.u32(TEXT_CELL_TAG);
        out.text(record.texts[next_text++].second);
      } else {
        // A text pattern without its text would read back as a text: store a NaN.
        const double cell = record.cells[k];
        out.f64(has_text_pattern(cell) ? std::bit_cast<double>(uint64_t{0x7FF8} << 48) : cell);
      }
    }
    if (complex) {
      out.u32(kVersion);
      out.u32(static_cast<uint32_t>(record.imaginary.size()));
      for (double d : record.imaginary) out.f64(d);
    }
    return out.flush(stream);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT read_data_record(IStream* stream, bool complex, DataRecord& record) {
  if (stream == nullptr) return E_POINTER;
  try {
    Reader in(stream);
    uint32_t version = 0, type = 0, element_size = 0, dims = 0, count = 0;
    int32_t lower_column = 0, lower_row = 0, upper_column = 0, upper_row = 0;
    if (!in.u32(version) || !in.u32(type) || !in.u32(element_size) || !in.u32(dims) ||
        !in.i32(lower_column) || !in.i32(lower_row) || !in.i32(upper_column) ||
        !in.i32(upper_row) || !in.u32(count))
      return E_FAIL;
    DataRecord read;
    const uint32_t class_type = complex ? 3 : 1;
    if (dims == 0) {
      // An object that was never sized.
      if (count != 0 || (type != 0 && type != class_type)) return E_FAIL;
    } else {
      if (type != class_type || element_size != 8 || dims > 2) return E_FAIL;
      if (lower_column != 0 || lower_row != 0 || upper_column < 0 || upper_row < 0) return E_FAIL;
      const int64_t columns = int64_t{upper_column} + 1;
      const int64_t rows = int64_t{upper_row} + 1;
      if (rows * columns > MAX_DATA_ELEMENTS || rows * columns != count) return E_FAIL;
      if (dims == 1 && count != 1) return E_FAIL;
      read.rows = static_cast<int32_t>(rows);
      read.columns = static_cast<int32_t>(columns);
      read.cells.reserve(std::min<uint32_t>(count, 1u << 16));
      for (uint32_t k = 0; k < count; ++k) {
        double cell = 0;
        if (!in.f64(cell)) return E_FAIL;
        if (has_text_pattern(cell)) {
          std::string text;
          if (!read_text(in, text)) return E_FAIL;
          read.texts.emplace_back(k, std::move(text));
        }
        read.cells.push_back(cell);
      }
    }
    if (complex) {
      uint32_t imaginary = 0;
      if (!in.u32(version) || !in.u32(imaginary)) return E_FAIL;
      if (imaginary != 0 && imaginary != count) return E_FAIL;
      read.imaginary.reserve(std::min<uint32_t>(imaginary, 1u << 16));
      for (uint32_t k = 0; k < imaginary; ++k) {
        double d = 0;
        if (!in.f64(d)) return E_FAIL;
        read.imaginary.push_back(d);
      }
    }
    if (!in.finish()) return E_FAIL;
    record = std::move(read);
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_FAIL;
  }
}

}  // namespace lwfc
