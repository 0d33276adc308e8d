// The legacy text form of bitmaps: a raw-byte text codec (three bytes as four characters of
// '!'..'~', lines of at most 63 groups), a row code of byte runs, and the bitmap writer and
// reader built on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TSRY_FILE;
class ts_dibitmap;

class BitsEncoder {
 public:
  void reset() { m_waiting = 0; m_record_length = 0; }
  // 1, or 0 when a group could not be added to the record.
  int write(TSRY_FILE* file, const uint8_t* bytes, size_t n);
  // Completes a waiting group with bytes '0' and ends the record.
  int flush(TSRY_FILE* file);

 private:
  int put_group(TSRY_FILE* file, const uint8_t* group);

  uint8_t m_pending[3] = {0, 0, 0};
  int m_waiting = 0;
  int m_record_length = 0;
};

class BitsDecoder {
 public:
  // Reads the first line and forgets waiting bytes.
  void start(TSRY_FILE* file);
  // Bytes delivered; fewer when the input ends.
  size_t read(TSRY_FILE* file, uint8_t* buffer, size_t n);

 private:
  // The next character of the input, 0 at its end.
  int next_char(TSRY_FILE* file);
  bool next_group(TSRY_FILE* file, uint8_t* group);

  char m_line[256] = {};
  size_t m_pos = 0;
  bool m_ended = false;
  uint8_t m_group[3] = {0, 0, 0};
  int m_waiting = 0;  // bytes of m_group not yet delivered, from its end
};

// 'y' then (count, byte) pairs, or 'n' and the bytes when that would not be shorter.
std::vector<uint8_t> encode_bitmap_row(const uint8_t* row, size_t n);
// Expands a row code into n bytes (pairs beyond n are cut); false when the code is empty or
// of an unknown kind, or a raw code is shorter than n.
bool expand_bitmap_row(const uint8_t* code, size_t length, uint8_t* row, size_t n);

// Writes the bitmap's two header lines and its bits; 16- and 32-bit bitmaps are written at 24
// bits. 1 on success; 0 for an empty or compressed bitmap, a row too long for its 16-bit code
// length, or a write error.
int write_ts_bitmap_bits(ts_dibitmap& bitmap, TSRY_FILE* file);
// Reads the text form (first_line: the first header line when the caller read it already).
// Null for a malformed or cut body.
std::unique_ptr<ts_dibitmap> read_dibitmap_from_body(TSRY_FILE* file, const char* first_line);
