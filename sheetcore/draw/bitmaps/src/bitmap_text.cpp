#include "bitmaps/bitmap_text.h"

#include <algorithm>
#include <bit>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "dib/dib_types.h"
#include "records/record_file.h"
#include "records/record_io.h"

namespace {

constexpr int kFirstChar = 33;
constexpr int kAlphabet = 94;
constexpr uint16_t kFileType = 19778;  // "BM"
constexpr uint64_t kTextFileHeaders = 56;

void group_chars(const uint8_t* b, char* out) {
  const int v1 = b[0] * 16 + (b[1] >> 4);
  const int v2 = (b[1] & 15) * 256 + b[2];
  out[0] = static_cast<char>(kFirstChar + v1 / kAlphabet);
  out[1] = static_cast<char>(kFirstChar + v1 % kAlphabet);
  out[2] = static_cast<char>(kFirstChar + v2 / kAlphabet);
  out[3] = static_cast<char>(kFirstChar + v2 % kAlphabet);
  out[4] = 0;
}

uint64_t stride_of(uint64_t width, uint32_t bits) { return ((width * bits + 31) / 32) * 4; }

// 24-bit rows of a 16- or 32-bit block, each channel scaled from its mask to 8 bits.
std::vector<uint8_t> as_24_bits(const BITMAPINFOHEADER& h, const uint8_t* masks, const uint8_t* bits) {
  uint32_t m[3] = {0x7C00, 0x03E0, 0x001F};
  if (h.biBitCount == 32) m[0] = 0xFF0000, m[1] = 0xFF00, m[2] = 0xFF;
  if (h.biCompression == BI_BITFIELDS) std::memcpy(m, masks, sizeof m);
  const uint64_t width = static_cast<uint32_t>(h.biWidth), rows = static_cast<uint32_t>(h.biHeight);
  const uint64_t in_stride = stride_of(width, h.biBitCount), out_stride = stride_of(width, 24);
  std::vector<uint8_t> out(static_cast<size_t>(out_stride * rows), 0);
  for (uint64_t y = 0; y < rows; ++y) {
    const uint8_t* in = bits + y * in_stride;
    uint8_t* o = out.data() + y * out_stride;
    for (uint64_t x = 0; x < width; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, in + x * (h.biBitCount / 8), h.biBitCount / 8);
      for (int c = 0; c < 3; ++c) {
        const uint32_t mask = m[c];
        const int shift = mask ? std::countr_zero(mask) : 0;
        const uint32_t max = mask >> shift;
        o[x * 3 + 2 - c] = max ? static_cast<uint8_t>(uint64_t{(v & mask) >> shift} * 255 / max) : 0;
      }
    }
  }
  return out;
}

}  // namespace

int BitsEncoder::put_group(TSRY_FILE* file, const uint8_t* group) {
  char text[5];
  group_chars(group, text);
  return addtorec(file, text, m_record_length);
}

int BitsEncoder::write(TSRY_FILE* file, const uint8_t* bytes, size_t n) {
  size_t i = 0;
  while (m_waiting > 0 && m_waiting < 3 && i < n) m_pending[m_waiting++] = bytes[i++];
  if (m_waiting == 3) {
    m_waiting = 0;
    if (!put_group(file, m_pending)) return 0;
  }
  for (; i + 3 <= n; i += 3)
    if (!put_group(file, bytes + i)) return 0;
  while (i < n) m_pending[m_waiting++] = bytes[i++];
  return 1;
}

int BitsEncoder::flush(TSRY_FILE* file) {
  int ok = 1;
  if (m_waiting) {
    while (m_waiting < 3) m_pending[m_waiting++] = '0';
    m_waiting = 0;
    ok = put_group(file, m_pending);
  }
  endrec(file, m_record_length);
  return ok;
}

void BitsDecoder::start(TSRY_FILE* file) {
  m_waiting = 0;
  m_pos = 0;
  m_ended = readrec(file, m_line) != 0;
  if (m_ended) m_line[0] = 0;
}

int BitsDecoder::next_char(TSRY_FILE* file) {
  while (!m_ended && (m_pos >= 256 || m_line[m_pos] == 0)) {
    m_pos = 0;
    if (readrec(file, m_line) != 0) {
      m_line[0] = 0;
      m_ended = true;
    }
  }
  return m_ended ? 0 : static_cast<unsigned char>(m_line[m_pos++]);
}

bool BitsDecoder::next_group(TSRY_FILE* file, uint8_t* group) {
  int v[2];
  for (int& value : v) {
    const int c1 = next_char(file);
    const int c2 = c1 ? next_char(file) : 0;
    if (!c1 || !c2) return false;
    value = (c1 - kFirstChar) * kAlphabet + (c2 - kFirstChar);
    // Characters outside the alphabet end the input.
    if (value < 0 || value > 4095 || c2 - kFirstChar >= kAlphabet || c2 < kFirstChar) {
      m_ended = true;
      return false;
    }
  }
  group[0] = static_cast<uint8_t>(v[0] >> 4);
  group[1] = static_cast<uint8_t>((v[0] & 15) << 4 | v[1] >> 8);
  group[2] = static_cast<uint8_t>(v[1] & 255);
  return true;
}

size_t BitsDecoder::read(TSRY_FILE* file, uint8_t* buffer, size_t n) {
  size_t done = 0;
  while (done < n && m_waiting > 0) buffer[done++] = m_group[3 - m_waiting--];
  while (n - done >= 3) {
    if (!next_group(file, buffer + done)) return done;
    done += 3;
  }
  if (done < n) {
    if (!next_group(file, m_group)) return done;
    m_waiting = 3;
    while (done < n) buffer[done++] = m_group[3 - m_waiting--];
  }
  return done;
}

std::vector<uint8_t> encode_bitmap_row(const uint8_t* row, size_t n) {
  std::vector<uint8_t> out{'y'};
  size_t i = 0;
  while (i < n) {
    if (static_cast<int64_t>(out.size()) > static_cast<int64_t>(n) - 2) {
      out.assign(1, 'n');
      out.insert(out.end(), row, row + n);
      return out;
    }
    size_t run = 1;
    while (i + run < n && run < 255 && row[i + run] == row[i]) ++run;
    out.push_back(static_cast<uint8_t>(run));
    out.push_back(row[i]);
    i += run;
  }
  return out;
}

bool expand_bitmap_row(const uint8_t* code, size_t length, uint8_t* row, size_t n) {
  if (length == 0) return false;
  if (code[0] == 'n') {
    if (length - 1 < n) return false;
    std::memcpy(row, code + 1, n);
    return true;
  }
  if (code[0] != 'y') return false;
  size_t done = 0;
  for (size_t i = 1; i + 1 < length && done < n; i += 2) {
    const size_t count = std::min<size_t>(code[i], n - done);
    std::memset(row + done, code[i + 1], count);
    done += count;
  }
  // Written rows are always whole: a code that ends early is as malformed as a short raw row.
  return done == n;
}

int write_ts_bitmap_bits(ts_dibitmap& bitmap, TSRY_FILE* file) {
  if (!file) return 0;
  BITMAPINFOHEADER* locked = bitmap.LockBitmap();
  if (!locked) return 0;
  BITMAPINFOHEADER h = *locked;
  const uint8_t* table = bitmap.get_color_table_pointer() + (h.biCompression == BI_BITFIELDS ? 12 : 0);
  const uint8_t* bits = bitmap.get_bitmap_bits();
  std::vector<uint8_t> converted;
  if (h.biBitCount == 16 || h.biBitCount == 32) {
    converted = as_24_bits(h, bitmap.get_color_table_pointer(), bits);
    bits = converted.data();
    h.biBitCount = 24;
    h.biCompression = BI_RGB;
    h.biClrUsed = 0;
    h.biClrImportant = 0;
  }
  bitmap.UnlockBitmap();
  if (h.biCompression != BI_RGB || h.biHeight <= 0) return 0;
  const uint64_t rows = static_cast<uint32_t>(h.biHeight);
  const uint64_t stride = stride_of(static_cast<uint32_t>(h.biWidth), h.biBitCount);
  h.biSizeImage = static_cast<uint32_t>(stride * rows);
  const uint64_t colours = ts_dibitmap::color_table_entries(h);

  char line[256];
  std::snprintf(line, sizeof line, "%u %" PRIu64 " %u %u %" PRIu64, kFileType,
                stride * rows + colours * 4 + kTextFileHeaders, 0u, 0u, colours * 4 + kTextFileHeaders);
  if (wrtrec(file, line)) return 0;
  std::snprintf(line, sizeof line, "%u %u %u %u %u %u %u %u %u %u %u", h.biSize,
                static_cast<uint32_t>(h.biWidth), static_cast<uint32_t>(h.biHeight), h.biPlanes, h.biBitCount,
                h.biCompression, h.biSizeImage, static_cast<uint32_t>(h.biXPelsPerMeter),
                static_cast<uint32_t>(h.biYPelsPerMeter), h.biClrUsed, h.biClrImportant);
  if (wrtrec(file, line)) return 0;

  BitsEncoder encoder;
  if (!encoder.write(file, table, static_cast<size_t>(colours * 4))) return 0;
  for (uint64_t y = 0; y < rows; ++y) {
    const std::vector<uint8_t> code = encode_bitmap_row(bits + y * stride, static_cast<size_t>(stride));
    if (code.size() > 0xFFFF) return 0;
    const uint8_t length[2] = {static_cast<uint8_t>(code.size()), static_cast<uint8_t>(code.size() >> 8)};
    if (!encoder.write(file, length, 2) || !encoder.write(file, code.data(), code.size())) return 0;
  }
  return encoder.flush(file) && !record_file_in_error(file) ? 1 : 0;
}

namespace {

bool header_lines(TSRY_FILE* file, const char* first_line, BITMAPINFOHEADER& h) {
  char line[256];
  if (!first_line) {
    if (readrec(file, line)) return false;
    first_line = line;
  }
  unsigned long f[5];
  if (std::sscanf(first_line, "%lu %lu %lu %lu %lu", &f[0], &f[1], &f[2], &f[3], &f[4]) != 5) return false;
  if (readrec(file, line)) return false;
  unsigned long v[11];
  if (std::sscanf(line, "%lu %lu %lu %lu %lu %lu %lu %lu %lu %lu %lu", &v[0], &v[1], &v[2], &v[3], &v[4],
                  &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]) != 11)
    return false;
  for (unsigned long x : v)
    if (x > UINT32_MAX) return false;
  h.biSize = static_cast<uint32_t>(v[0]);
  h.biWidth = static_cast<int32_t>(static_cast<uint32_t>(v[1]));
  h.biHeight = static_cast<int32_t>(static_cast<uint32_t>(v[2]));
  h.biPlanes = static_cast<uint16_t>(std::min<unsigned long>(v[3], 0xFFFF));
  h.biBitCount = static_cast<uint16_t>(std::min<unsigned long>(v[4], 0xFFFF));
  h.biCompression = static_cast<uint32_t>(v[5]);
  h.biSizeImage = static_cast<uint32_t>(v[6]);
  h.biXPelsPerMeter = static_cast<int32_t>(static_cast<uint32_t>(v[7]));
  h.biYPelsPerMeter = static_cast<int32_t>(static_cast<uint32_t>(v[8]));
  h.biClrUsed = static_cast<uint32_t>(v[9]);
  h.biClrImportant = static_cast<uint32_t>(v[10]);
  return true;
}

bool older_generation() {
  const unsigned v = legacy_body_version();
  return v < 30000 || v == 30002;
}

}  // namespace

std::unique_ptr<ts_dibitmap> read_dibitmap_from_body(TSRY_FILE* file, const char* first_line) {
  if (!file) return nullptr;
  BITMAPINFOHEADER h{};
  BitsDecoder decoder;
  if (older_generation()) {
    decoder.start(file);
    uint8_t headers[16 + sizeof h];
    if (decoder.read(file, headers, sizeof headers) != sizeof headers) return nullptr;
    std::memcpy(&h, headers + 16, sizeof h);
  } else {
    if (!header_lines(file, first_line, h)) return nullptr;
    decoder.start(file);
  }
  if (h.biSize != sizeof h || h.biWidth <= 0 || h.biHeight <= 0 || h.biPlanes != 1 ||
      h.biCompression != BI_RGB)
    return nullptr;
  switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return nullptr;
  }
  if (h.biClrUsed > 256) {
    if (h.biBitCount > 8) return nullptr;
    h.biClrUsed = 0;
  }
  const uint64_t width = static_cast<uint32_t>(h.biWidth), rows = static_cast<uint32_t>(h.biHeight);
  const uint64_t stride = stride_of(width, h.biBitCount);
  const uint64_t table = uint64_t{ts_dibitmap::color_table_entries(h)} * 4;
  if (width * rows > kBmpPixelLimit || sizeof h + table + stride * rows > kBmpBlockLimit) return nullptr;
  h.biSizeImage = static_cast<uint32_t>(stride * rows);

  // The block grows with the rows decoded, so a cut body never allocates its full size.
  std::vector<uint8_t> block(sizeof h + static_cast<size_t>(table));
  std::memcpy(block.data(), &h, sizeof h);
  if (decoder.read(file, block.data() + sizeof h, static_cast<size_t>(table)) != table) return nullptr;
  std::vector<uint8_t> code;
  for (uint64_t y = 0; y < rows; ++y) {
    uint8_t length[2];
    if (decoder.read(file, length, 2) != 2) return nullptr;
    code.resize(length[0] | length[1] << 8);
    if (decoder.read(file, code.data(), code.size()) != code.size()) return nullptr;
    const size_t at = block.size();
    block.resize(at + static_cast<size_t>(stride));
    if (!expand_bitmap_row(code.data(), code.size(), block.data() + at, static_cast<size_t>(stride)))
      return nullptr;
  }
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->attach(std::move(block))) return nullptr;
  return bitmap;
}
