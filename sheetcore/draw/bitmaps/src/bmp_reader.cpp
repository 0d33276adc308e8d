#include "bitmaps/bmp_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "bitmaps/dibitmap.h"
#include "dib/dib_types.h"
#include "records/record_file.h"

size_t MemoryBmpSource::read(void* buffer, size_t count) {
  const size_t n = std::min(count, m_size - m_pos);
  if (n) std::memcpy(buffer, m_data + m_pos, n);
  m_pos += n;
  return n;
}

bool MemoryBmpSource::seek(int64_t position) {
  if (position < 0 || static_cast<uint64_t>(position) > m_size) return false;
  m_pos = static_cast<size_t>(position);
  return true;
}

size_t RecordFileBmpSource::read(void* buffer, size_t count) { return m_file->read(buffer, 1, count); }
int64_t RecordFileBmpSource::tell() { return m_file->tell(); }
bool RecordFileBmpSource::seek(int64_t position) {
  return position >= 0 && m_file->seek(position, SEEK_SET) >= 0 && m_file->tell() == position;
}

namespace {

#pragma pack(push, 2)
struct FileHeader {
  uint16_t type;
  uint32_t size;
  uint16_t reserved1;
  uint16_t reserved2;
  uint32_t offset;
};
#pragma pack(pop)
static_assert(sizeof(FileHeader) == 14);

constexpr uint16_t kBM = 0x4D42;
constexpr size_t kChunk = size_t{1} << 20;

bool read_exact(BmpSource& s, void* to, size_t n) { return s.read(to, n) == n; }

// Appends n bytes read in chunks, so a short file never makes a large allocation.
bool append_exact(BmpSource& s, std::vector<uint8_t>& block, uint64_t n) {
  while (n) {
    const size_t step = static_cast<size_t>(std::min<uint64_t>(n, kChunk));
    const size_t at = block.size();
    block.resize(at + step);
    if (!read_exact(s, block.data() + at, step)) return false;
    n -= step;
  }
  return true;
}

bool depth_allowed(uint16_t bits, uint32_t compression, bool core) {
  switch (compression) {
    case BI_RGB:
      return bits == 1 || bits == 4 || bits == 8 || bits == 24 || (!core && (bits == 16 || bits == 32));
    case BI_RLE8: return !core && bits == 8;
    case BI_RLE4: return !core && bits == 4;
    case BI_BITFIELDS: return !core && (bits == 16 || bits == 32);
    default: return false;
  }
}

// Colour table entries: biClrUsed when set and either at most 256 or the depth above 8 (where
// above 256 is refused), else 2^depth up to 8 bits. -1 for a count refused.
int64_t colour_count(const BITMAPINFOHEADER& h) {
  if (h.biClrUsed && (h.biClrUsed <= 256 || h.biBitCount > 8)) return h.biClrUsed <= 256 ? h.biClrUsed : -1;
  return h.biBitCount <= 8 ? int64_t{1} << h.biBitCount : 0;
}

BmpReadResult fail() { return {}; }

}  // namespace

BmpReadResult read_bmp_image(BmpSource& source) {
  const int64_t start = source.tell();
  if (start < 0) return fail();
  FileHeader fh{};
  if (!read_exact(source, &fh, sizeof fh)) return fail();
  const bool has_file_header = fh.type == kBM;
  if (!has_file_header) {
    fh = FileHeader{};
    if (!source.seek(start)) return fail();
  }

  uint32_t header_size = 0;
  if (!read_exact(source, &header_size, 4)) return fail();
  BITMAPINFOHEADER h{};
  const bool core = header_size == sizeof(BITMAPCOREHEADER);
  if (core) {
    BITMAPCOREHEADER c{};
    c.bcSize = header_size;
    if (!read_exact(source, reinterpret_cast<uint8_t*>(&c) + 4, sizeof c - 4)) return fail();
    h.biWidth = c.bcWidth;
    h.biHeight = c.bcHeight;
    h.biPlanes = c.bcPlanes;
    h.biBitCount = c.bcBitCount;
  } else if (header_size == sizeof(BITMAPINFOHEADER)) {
    h.biSize = header_size;
    if (!read_exact(source, reinterpret_cast<uint8_t*>(&h) + 4, sizeof h - 4)) return fail();
  } else {
    return fail();
  }
  h.biSize = sizeof(BITMAPINFOHEADER);

  if (h.biPlanes != 1 || h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return fail();
  if (!depth_allowed(h.biBitCount, h.biCompression, core)) return fail();
  const bool top_down = h.biHeight < 0;
  const bool compressed = h.biCompression == BI_RLE4 || h.biCompression == BI_RLE8;
  if (top_down && compressed) return fail();
  const uint64_t width = static_cast<uint64_t>(h.biWidth);
  const uint64_t rows = top_down ? uint64_t(-int64_t{h.biHeight}) : uint64_t(h.biHeight);
  if (width * rows > kBmpPixelLimit) return fail();
  const uint64_t stride = ((width * h.biBitCount + 31) / 32) * 4;
  const uint64_t plain_size = stride * rows;
  if (compressed && h.biSizeImage == 0) return fail();
  const uint64_t pixel_bytes = compressed ? uint64_t{h.biSizeImage} : plain_size;
  const int64_t colours = colour_count(h);
  if (colours < 0) return fail();
  const uint64_t masks = h.biCompression == BI_BITFIELDS ? 12 : 0;
  if (sizeof h + masks + uint64_t(colours) * 4 + pixel_bytes > kBmpBlockLimit) return fail();
  h.biClrUsed = static_cast<uint32_t>(colours);
  h.biSizeImage = static_cast<uint32_t>(pixel_bytes);
  if (top_down) h.biHeight = static_cast<int32_t>(rows);

  std::vector<uint8_t> block(sizeof h);
  std::memcpy(block.data(), &h, sizeof h);
  if (!append_exact(source, block, masks)) return fail();
  if (core) {
    std::vector<uint8_t> triples;
    if (!append_exact(source, triples, uint64_t(colours) * 3)) return fail();
    for (int64_t i = 0; i < colours; ++i) {
      const uint8_t* t = triples.data() + i * 3;
      block.insert(block.end(), {t[0], t[1], t[2], 0});
    }
  } else if (!append_exact(source, block, uint64_t(colours) * 4)) {
    return fail();
  }

  if (fh.offset != 0 && !source.seek(start + int64_t{fh.offset})) return fail();
  const size_t rows_at = block.size();
  if (!append_exact(source, block, pixel_bytes)) return fail();
  if (top_down) {
    std::vector<uint8_t> row(static_cast<size_t>(stride));
    for (uint64_t a = 0, b = rows - 1; a < b; ++a, --b) {
      uint8_t* ra = block.data() + rows_at + a * stride;
      uint8_t* rb = block.data() + rows_at + b * stride;
      std::memcpy(row.data(), ra, row.size());
      std::memcpy(ra, rb, row.size());
      std::memcpy(rb, row.data(), row.size());
    }
  }

  BmpReadResult result;
  result.block = std::move(block);
  result.end = has_file_header && fh.size >= sizeof fh ? start + int64_t{fh.size} : source.tell();
  return result;
}

DIBReadInfo read_dibitmap_from_file(ts_dibitmap& bitmap, TSRY_FILE* file) {
  DIBReadInfo info;
  bitmap.DetachDIB();
  if (!file) return info;
  RecordFileBmpSource source(file);
  BmpReadResult r = read_bmp_image(source);
  info.end = r.end;
  if (!r.block.empty()) bitmap.attach(std::move(r.block));
  return info;
}

std::unique_ptr<ts_dibitmap> read_binary_dibitmap(TSRY_FILE* file) {
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!file) return bitmap;
  const int64_t start = file->tell();
  const DIBReadInfo info = read_dibitmap_from_file(*bitmap, file);
  file->seek(std::max(start, info.end), SEEK_SET);
  return bitmap;
}
