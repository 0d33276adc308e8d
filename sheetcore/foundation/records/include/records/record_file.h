// The legacy record file: text records of at most 254 characters over a C stream or a growable
// memory buffer. A local file may carry the LZSS stream after the marker ".TSDCOMPRESSION".
// Files are opened on places by the locators (locators/locator_files.h); a remote place is
// received into memory, or written through a temporary local copy that is uploaded on close.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

struct LzssDecoderState;
struct LzssEncoderState;

// Mode word given to open.
constexpr int RF_WRITE = 0x01;
constexpr int RF_READ = 0x02;
constexpr int RF_COMPRESSED = 0x04;
constexpr int RF_MEMORY = 0x20;
constexpr int RF_DETECT = 0x40;

// State bits: 1 C stream, 2 memory, 4 compressed (in use: 1, 2, 5, 6).
constexpr int RF_STATE_STREAM = 1;
constexpr int RF_STATE_MEMORY = 2;
constexpr int RF_STATE_COMPRESSED = 4;

// Status: 0 ok; 1 end reached (memory read past the end, or memory exhausted while writing);
// 2 write error of the C stream.
constexpr int RF_STATUS_END = 1;
constexpr int RF_STATUS_WRITE_ERROR = 2;

constexpr size_t RF_MEMORY_STEP = 48000;
constexpr char RF_COMPRESSION_MARKER[] = ".TSDCOMPRESSION";
constexpr size_t RF_COMPRESSION_MARKER_SIZE = 15;

struct RegionOrigin {
  int32_t x, y;
};

// What the legacy writers need of a region.
class LegacyRegion {
 public:
  virtual ~LegacyRegion() = default;
  // The header line at the origin (null: at the region's own position); 1 when the file is
  // not in error afterwards.
  virtual int WriteRegionHeader(class TSRY_FILE* file, const RegionOrigin* origin) = 0;
  virtual int WriteRegionAttributes(class TSRY_FILE* file) = 0;
};

struct RegionCallbackArgs {
  LegacyRegion* region;
  const RegionOrigin* origin;
};

// The place a file was opened on, owned by the file. When the content goes through a stand-in
// (memory or a temporary local copy), the file closes by the stand-in's mode (effective_mode)
// and a write then goes up to the place.
class RecordFilePlace {
 public:
  virtual ~RecordFilePlace() = default;
  virtual bool through_stand_in() const = 0;
  // After a write through the stand-in closed well: 1 when the content reached the place.
  virtual int upload(TSRY_FILE& file) = 0;
};

class TSRY_FILE {
 public:
  TSRY_FILE();
  ~TSRY_FILE();
  TSRY_FILE(const TSRY_FILE&) = delete;
  TSRY_FILE& operator=(const TSRY_FILE&) = delete;

  // Opens the local file at a POSIX path ("" fails) for the mode, or a memory file for
  // RF_MEMORY. 1 on success, 0 on failure (the caller releases the half-built file).
  int open_path(int mode, const std::string& posix_path);
  // Plain and compressed streams: 0, or EOF when the file or its upload failed or a write
  // error was met. Memory: 1 after the trim, 0 when it failed or a write error was met.
  int close();
  // Releases the place (deleting a temporary local copy) and a memory file's block.
  void release();

  int getc();
  int ungetc(int byte);
  int putc(int byte);
  size_t read(void* buffer, size_t item_size, size_t item_count);
  size_t write(const void* buffer, size_t item_size, size_t item_count);
  // At most count - 1 characters up to and including one line end (stored as LF); null at
  // the end.
  char* gets(char* buffer, int count);
  int puts(const char* text);
  int64_t tell();
  int flush();
  int64_t seek(int64_t offset, int origin);

  // Position marks (a pool block); restore and free take the mark back.
  void* save_position();
  void restore_position(void* mark);
  void free_position(void* mark);

  // Per-region callbacks of the legacy writers.
  int write_region_header(const RegionCallbackArgs& pair);
  int write_region_attributes(const RegionCallbackArgs& pair);

  // Raw byte access of the LZSS stream (no line-end translation, no encoder).
  int raw_getc();
  int raw_putc(int byte);

  // Fields.
  int state = 0;
  int status = 0;
  size_t capacity = 0;
  size_t position = 0;
  size_t length = 0;
  unsigned char* block = nullptr;
  FILE* stream = nullptr;
  LzssDecoderState* decoder = nullptr;
  LzssEncoderState* encoder = nullptr;
  std::unique_ptr<RecordFilePlace> place;
  int requested_mode = 0;
  int effective_mode = 0;
  // A write, flush or close failed at some point (kept in every state).
  bool write_error = false;
  bool write_error_reported = false;
  // The stream was opened in text mode: LF goes to disk as CR LF.
  bool text_mode = false;

 private:
  int detect_marker();
  int close_by_mode();
  int memory_close();
  bool memory_reserve(size_t extra);
  int memory_putc(int byte);
  int stream_putc(int byte);
  void note_write_error();
  void free_compression();
};

// In memory state, requested mode RF_MEMORY, no block yet; null when out of memory.
TSRY_FILE* new_memory_record_file();
// Position 0, status 0, a 48000-byte zeroed block when it has none. 1, or 0 without memory.
int begin_memory_record_file(TSRY_FILE* file);
int close_record_file(TSRY_FILE* file);
void free_record_file(TSRY_FILE* file);
int close_and_free_record_file(TSRY_FILE* file);
// Owns a record file and frees it.
struct RecordFileFree {
  void operator()(TSRY_FILE* file) const { free_record_file(file); }
};
using RecordFilePtr = std::unique_ptr<TSRY_FILE, RecordFileFree>;
// A memory record file begun (position 0, a zeroed block); null when out of memory.
RecordFilePtr begun_memory_record_file();

// Clipboard transfer: the content bytes, or the file's block replaced by a copy of bytes.
bool record_file_to_global(const TSRY_FILE* file, std::string& out);
int attach_global_to_record_file(TSRY_FILE* file, std::string_view bytes);
