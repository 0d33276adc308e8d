// An AVI (RIFF) file of one uncompressed video stream: 'hdrl' with 'avih' and one 'strl'
// ('strh' "vids"/"DIB ", 'strf' the bitmap header and its colour table), 'movi' with the
// chunks written, and 'idx1'. Sizes and counts are completed by finish().
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "dib/dib_types.h"

namespace animation {

class AviWriter {
 public:
  AviWriter() = default;
  ~AviWriter();
  AviWriter(const AviWriter&) = delete;
  AviWriter& operator=(const AviWriter&) = delete;

  // Creates the file with the stream's headers; 0 or an AVIERR_* code.
  int32_t open(const char* path, const BITMAPINFOHEADER& format, const RGBQUAD* colors,
               uint32_t color_entries, uint32_t rate);
  bool is_open() const { return file_ != nullptr; }
  // One chunk of 'movi' with its index entry; the data comes in pieces (rows) through
  // `fill`, which writes exactly `size` bytes in all. 0 or an AVIERR_* code.
  template <class Fill>
  int32_t chunk(const char id[4], uint32_t size, uint32_t flags, bool frame, Fill&& fill) {
    if (int32_t rc = begin_chunk(id, size, flags, frame); rc != 0) return rc;
    fill(file_);
    return end_chunk(size);
  }
  // Writes the index and the sizes and closes the file; 0 or AVIERR_FILEWRITE.
  int32_t finish();
  // Closes the file as it is.
  void abandon();
  uint32_t frames() const { return frames_; }

 private:
  struct IndexEntry {
    char id[4];
    uint32_t flags, offset, size;
  };
  int32_t begin_chunk(const char id[4], uint32_t size, uint32_t flags, bool frame);
  int32_t end_chunk(uint32_t size);

  FILE* file_ = nullptr;
  long movi_at_ = 0;          // offset of the 'movi' list's size field
  long avih_frames_at_ = 0;   // dwTotalFrames
  long strh_length_at_ = 0;   // dwLength
  uint64_t bytes_ = 0;        // file size so far
  uint32_t frames_ = 0;
  std::vector<IndexEntry> index_;
};

// Header bytes written by open(): for tests and the fuzz target.
std::vector<uint8_t> avi_headers(const BITMAPINFOHEADER& format, const RGBQUAD* colors,
                                 uint32_t color_entries, uint32_t rate);

}  // namespace animation
