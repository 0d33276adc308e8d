// The archive's byte-level transfers: header, primitives, compressed integers, strings,
// flags and stored blocks.
#include "sheetcore/archive.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr char TAG[] = ".TSRY ";

// Canonical quiet NaN for every NaN read from a file.
template <class F>
F canonical(F v) {
  return std::isnan(v) ? std::numeric_limits<F>::quiet_NaN() : v;
}

}  // namespace

tsArchive::tsArchive(ItsArchiveFile* file, docDocument* document, Locator* base)
    : m_classes(0), m_file(file), m_baseLocator(base), m_document(document) {
  m_read.push_back(nullptr);  // index 0: null
  m_read.push_back(nullptr);  // index 1: the reference form, never an object
  m_written.emplace(nullptr, NullTag);
}

tsArchive::~tsArchive() = default;

void tsArchive::Open(ModeType mode) {
  if (m_mode == notOpen) {
    m_mode = mode;
  } else if (m_mode != mode) {
    throw tsSerialException(tsSerialException::WRONG_MODE);
  }
}

tsPostData tsArchive::GetPost70Data() const {
  if (!m_post) return {nullptr, 0};
  return {m_post->data(), static_cast<uint32_t>(m_post->size())};
}

uint32_t tsArchive::Read(void* buffer, uint32_t count, const char* label) {
  return m_file->Read(buffer, count, label);
}

void tsArchive::Write(const void* buffer, uint32_t count, const char* label) {
  m_file->Write(buffer, count, label);
}

void tsArchive::ReadFull(void* buffer, uint32_t count, const char* label) {
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    const uint32_t n = m_file->Read(bytes + done, count - done, label);
    if (n == 0) throw tsSerialException(tsSerialException::SHORT_READ);
    done += n;
  }
}

void tsArchive::Skip(uint32_t count) {
  char piece[32];
  while (count > 0) {
    const uint32_t n = count < sizeof piece ? count : sizeof piece;
    ReadFull(piece, n, "");
    count -= n;
  }
}

tsArchive& tsArchive::put(const void* v, uint32_t size, const char* label) {
  Write(v, size, label);
  return *this;
}

tsArchive& tsArchive::get(void* v, uint32_t size, const char* label) {
  ReadFull(v, size, label);
  return *this;
}

tsArchive& tsArchive::operator>>(double& v) {
  get(&v, sizeof v, "tsFloat64");
  v = canonical(v);
  return *this;
}

tsArchive& tsArchive::operator>>(float& v) {
  get(&v, sizeof v, "tsFloat32");
  v = canonical(v);
  return *this;
}

uint8_t tsArchive::read_byte() {
  uint8_t b = 0;
  ReadFull(&b, 1, "");
  return b;
}

void tsArchive::write_compressed(uint32_t v) {
  if (v > tsCompressedUint32::maxCompressedUint32)
    throw tsSerialException(tsSerialException::WRITE_FAILED);
  uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                  static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
  if (v == 0) {
    Write(b + 3, 1, "tsCompressedUint32");
    return;
  }
  int i = 0;
  while (i < 3 && (b[i] & 0x3F) == 0 && (b[i + 1] & 0xC0) == 0) ++i;
  b[i] = static_cast<uint8_t>((b[i] & 0x3F) | ((3 - i) << 6));
  Write(b + i, static_cast<uint32_t>(4 - i), "tsCompressedUint32");
}

uint32_t tsArchive::read_compressed() {
  const uint8_t first = read_byte();
  const int n = first >> 6;
  uint8_t rest[3] = {0, 0, 0};
  if (n > 0) ReadFull(rest, static_cast<uint32_t>(n), "");
  uint32_t v = first & 0x3F;
  for (int k = 0; k < n; ++k) v = (v << 8) | rest[k];
  return v;
}

tsArchive& tsArchive::operator<<(const tsCompressedUint32& v) {
  write_compressed(v.m_bReadOnly ? v.m_value : *v.m_pVariable);
  return *this;
}

tsArchive& tsArchive::operator>>(const tsCompressedUint32& v) {
  const uint32_t value = read_compressed();
  if (v.m_pVariable != nullptr) *v.m_pVariable = value;
  return *this;
}

void tsArchive::Write_Header(uint16_t generation) {
  m_version = generation;
  Open(writing);
  char header[16];
  std::snprintf(header, sizeof header, "%s%5u0000", TAG, static_cast<unsigned>(generation));
  Write(header, 15, "");
}

bool tsArchive::Read_Header(std::string* tag_out, std::string* version_out) {
  Open(reading);
  char tag[16] = {};
  do {
    ReadFull(tag, 1, "");
  } while (tag[0] == '\n' || tag[0] == '\r');
  ReadFull(tag + 1, 5, "");
  std::string version_text;
  uint32_t generation = 0;
  size_t tag_length = 6;
  if (std::memcmp(tag, TAG, 6) == 0) {
    char digits[6] = {};
    ReadFull(digits, 5, "");
    version_text.assign(digits, 5);
    generation = static_cast<uint32_t>(std::strtoul(digits, nullptr, 10));
    if (generation >= 30600) Skip(4);
  } else if (std::memcmp(tag, "711___", 6) == 0) {
    Skip(2);
    generation = 30602;
  } else if (std::memcmp(tag, "710___", 6) == 0) {
    generation = 30601;
  } else if (std::memcmp(tag, "700___", 6) == 0) {
    generation = 30501;
  } else if (std::memcmp(tag, ".TSDCO", 6) == 0) {
    ReadFull(tag + 6, 9, "");
    tag_length = 15;
    generation = 30402;
  } else if (std::memcmp(tag, ".PAST ", 6) == 0 || std::memcmp(tag, ".TSD", 4) == 0) {
    generation = 30402;
  }
  // Five digits can exceed 16 bits: such a generation stays above every known one.
  m_version = static_cast<uint16_t>(generation > 0xFFFF ? 0xFFFF : generation);
  if (tag_out != nullptr) tag_out->assign(tag, tag_length);
  if (version_out != nullptr) *version_out = version_text;
  return generation != 0;
}

std::string tsArchive::read_characters(uint32_t length, uint32_t limit, const char* label) {
  if (length > limit) throw tsSerialException(tsSerialException::SHORT_READ);
  // Grows with the bytes that arrive, so a stored length alone allocates nothing large.
  std::string text;
  char piece[4096];
  while (text.size() < length) {
    const uint32_t want = static_cast<uint32_t>(
        length - text.size() < sizeof piece ? length - text.size() : sizeof piece);
    ReadFull(piece, want, label);
    text.append(piece, want);
  }
  return text;
}

void tsArchive::Write_String(const std::string& text) {
  write_compressed(static_cast<uint32_t>(text.size()));
  Write(text.data(), static_cast<uint32_t>(text.size()), "String");
}

void tsArchive::Write_String(const char* text) { Write_String(std::string(text != nullptr ? text : "")); }

std::string tsArchive::Read_String() {
  std::string text = Read_NZString();
  const size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

std::string tsArchive::Read_NZString() {
  const uint32_t length = read_compressed();
  return read_characters(length, MAX_STRING, "String");
}

void tsArchive::Read_String(char* buffer, uint32_t size) {
  const uint32_t length = read_compressed();
  if (size == 0 || length > size - 1) throw tsSerialException(tsSerialException::SHORT_READ);
  ReadFull(buffer, length, "String");
  buffer[length] = '\0';
}

void tsArchive::Write_NZString(const char* chars, uint32_t size) {
  const uint32_t length = chars != nullptr ? static_cast<uint32_t>(strnlen(chars, size)) : 0;
  write_compressed(length);
  Write(chars, length, "NZString");
}

void tsArchive::Read_NZString(char* buffer, uint32_t size) {
  const uint32_t length = read_compressed();
  if (length > size) throw tsSerialException(tsSerialException::SHORT_READ);
  ReadFull(buffer, length, "NZString");
  if (length < size) buffer[length] = '\0';
}

void tsArchive::write_bits(const int* flags, int count) {
  uint8_t bits = 0;
  for (int k = 0; k < count; ++k)
    if (flags[k] != 0) bits = static_cast<uint8_t>(bits | (1u << k));
  *this << bits;
}

void tsArchive::Write(uint32_t count, ItsArchiveFile* source, const char* label) {
  *this << count;
  char piece[4096];
  uint32_t left = count;
  while (left > 0) {
    const uint32_t want = left < sizeof piece ? left : sizeof piece;
    const uint32_t got = source->Read(piece, want, label);
    if (got == 0) break;
    Write(piece, got, label);
    left -= got;
  }
  if (left > 0) throw tsSerialException(tsSerialException::SHORT_SOURCE);
}

uint32_t tsArchive::Read(ItsArchiveFile* destination, const char* label) {
  uint32_t count = 0;
  *this >> count;
  char piece[4096];
  uint32_t left = count;
  while (left > 0) {
    const uint32_t want = left < sizeof piece ? left : sizeof piece;
    const uint32_t got = Read(piece, want, label);
    if (got == 0) break;
    destination->Write(piece, got, label);
    left -= got;
  }
  if (left > 0) throw tsSerialException(tsSerialException::SHORT_READ);
  return count;
}
