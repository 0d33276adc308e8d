// Reads any bytes as a legacy record file: plain or behind ".TSDCOMPRESSION", from a file or
// from memory, with position marks taken and restored on the way. The first byte chooses.
// Every read must end; a record is at most 255 characters.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "locators/locator.h"
#include "locators/locator_files.h"
#include "platform/windows_path.h"
#include "records/file_messages.h"
#include "records/lzss_stream.h"
#include "records/record_file.h"
#include "records/record_io.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void read_all(TSRY_FILE* f, bool marks, size_t input_size) {
  char record[256];
  void* mark = nullptr;
  size_t records = 0;
  int restores = 0;
  while (readrec(f, record) == 0) {
    require(std::strlen(record) <= 255);
    // Each record takes at least one raw bit; decoding expands at most 8 bytes per byte.
    require(++records <= 8 * input_size + 16);
    if (marks && records % 3 == 1 && !mark) mark = f->save_position();
    if (marks && records % 7 == 0 && mark && restores < 2) {
      f->restore_position(mark);
      ++restores;
      records = 0;
    }
  }
  if (mark) f->free_position(mark);
}

std::string scratch_file() {
  static std::string path = [] {
    const char* dir = std::getenv("TMPDIR");
    std::string p = std::string(dir && *dir == '/' ? dir : "/tmp") + "/ts_record_fuzz_XXXXXX";
    const int fd = ::mkstemp(p.data());
    if (fd >= 0) ::close(fd);
    return p;
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    set_file_messages({[](const char*) {}, [](const char*, const char*) {}, [](const char*) {}});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
  if (choice & 2) body.insert(0, RF_COMPRESSION_MARKER);
  const bool marks = (choice & 4) != 0;

  if (choice & 1) {
    TSRY_FILE* f = new_memory_record_file();
    if (!body.empty()) attach_global_to_record_file(f, body);
    begin_memory_record_file(f);
    f->length = body.size();
    if (choice & 2) {
      char marker[16];
      f->gets(marker, 16);
      f->state = RF_STATE_MEMORY | RF_STATE_COMPRESSED;
      require(lzss_begin_input(f) == 1);
    }
    read_all(f, marks, size);
    f->close();
    free_record_file(f);
  } else {
    const std::string path = scratch_file();
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(body.data(), 1, body.size(), out);
    std::fclose(out);
    TSRY_FILE* f = open_record_file_for_read(ts::posix_to_windows_path(path).c_str());
    require(f != nullptr);
    read_all(f, marks, size);
    close_and_free_record_file(f);
  }
  return 0;
}
