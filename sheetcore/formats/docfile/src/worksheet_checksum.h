// The checksum record of binary worksheet files: after the document's body, before the cipher
// key of the enciphered generations, a record that older readers never reach ("TsryChk" and a
// version byte, the count of the body's bytes before it, the SHA-256 of those bytes; the header
// is not summed), all in the stream the archive writes. A file whose bytes changed after it was saved is refused on reading; a
// file without the record (older programs' and older generations') is read unchecked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sheetcore/archive_file.h"

// Passes the archive's bytes on to `sink`, summing them, and writes the record at the end.
class ChecksumSink final : public ItsArchiveFile {
 public:
  explicit ChecksumSink(ItsArchiveFile& sink);
  ~ChecksumSink() override;
  ChecksumSink(const ChecksumSink&) = delete;
  ChecksumSink& operator=(const ChecksumSink&) = delete;

  uint32_t Read(void*, uint32_t, const char*) override { return 0; }
  void Write(const void* buffer, uint32_t count, const char* context) override;
  // The record of everything written so far.
  void write_record();

 private:
  struct Sum;
  ItsArchiveFile& m_sink;
  Sum* m_sum;
  uint32_t m_header_left;
  uint64_t m_count = 0;
};

// Why the file at its current position fails its checksum record; nothing when it has no
// record or the record holds. The position stays.
std::optional<std::string> checksum_problem(ItsFile& file);
