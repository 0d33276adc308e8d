// Reading BMP images (with or without the "BM" file header, 12- or 40-byte info header) into
// the packed bitmap block of ts_dibitmap. Every field is checked against the bytes and the
// limits below; a malformed image gives no block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TSRY_FILE;
class ts_dibitmap;

// The bytes the reader pulls from.
class BmpSource {
 public:
  virtual ~BmpSource() = default;
  // Bytes read, fewer at the end.
  virtual size_t read(void* buffer, size_t count) = 0;
  virtual int64_t tell() = 0;
  virtual bool seek(int64_t position) = 0;
};

class MemoryBmpSource : public BmpSource {
 public:
  MemoryBmpSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  size_t read(void* buffer, size_t count) override;
  int64_t tell() override { return static_cast<int64_t>(m_pos); }
  bool seek(int64_t position) override;

 private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_pos = 0;
};

class RecordFileBmpSource : public BmpSource {
 public:
  explicit RecordFileBmpSource(TSRY_FILE* file) : m_file(file) {}
  size_t read(void* buffer, size_t count) override;
  int64_t tell() override;
  bool seek(int64_t position) override;

 private:
  TSRY_FILE* m_file;
};

inline constexpr uint64_t kBmpPixelLimit = uint64_t{1} << 28;
inline constexpr uint64_t kBmpBlockLimit = uint64_t{1} << 30;

struct BmpReadResult {
  // Header (40 bytes, biSizeImage and biClrUsed completed, rows bottom-up), the three masks of
  // BI_BITFIELDS, the colour table of 4-byte entries and the rows; empty on failure.
  std::vector<uint8_t> block;
  // Where the image ends: start + the file header's size, else just after the rows read.
  int64_t end = -1;
};

BmpReadResult read_bmp_image(BmpSource& source);

// Where read_from_file says the bitmap ends in its file.
struct DIBReadInfo {
  uint32_t unused[3] = {0, 0, 0};
  int64_t end = -1;
};

// Replaces the bitmap's contents by the image at the file's position (empty on failure).
DIBReadInfo read_dibitmap_from_file(ts_dibitmap& bitmap, TSRY_FILE* file);
// A new bitmap (possibly empty) read at the file's position; the file is left at the later of
// its starting position and the bitmap's end.
std::unique_ptr<ts_dibitmap> read_binary_dibitmap(TSRY_FILE* file);
