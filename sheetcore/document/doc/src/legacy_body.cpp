#include "sheetcore/legacy_body.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/message_texts.h"
#include "records/lzss_stream.h"
#include "records/record_file.h"
#include "sheetcore/archive.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"

namespace {

// The codec the legacy text body registers when the library loads.
LegacyBodyCodec& registered_codec() {
  static LegacyBodyCodec codec{};
  return codec;
}

LegacyBodyCodec g_codec{};
bool g_in_archive = false;

// Raises the in-archive flag for the lifetime of the scope.
class InArchiveScope {
 public:
  InArchiveScope() { g_in_archive = true; }
  ~InArchiveScope() { g_in_archive = false; }
  InArchiveScope(const InArchiveScope&) = delete;
  InArchiveScope& operator=(const InArchiveScope&) = delete;
};

}  // namespace

void register_legacy_body_codec(const LegacyBodyCodec& codec) { registered_codec() = codec; }
void set_legacy_body_codec(const LegacyBodyCodec& codec) { g_codec = codec; }
void reset_legacy_body_codec() { g_codec = {}; }
bool legacy_body_in_archive() { return g_in_archive; }

bool read60_with_hdr(docDocument& doc, tsArchive& archive, const char* header, std::string* stopped_at) {
  std::string stopped;
  if (archive.getBaseLocator() != nullptr) doc.set_file_name(*archive.getBaseLocator());
  bool ok = false;
  if (RecordFilePtr file = begun_memory_record_file()) {
    const size_t header_length = header != nullptr ? std::strlen(header) : 0;
    bool copied = file->write(header, 1, header_length) == header_length;
    char block[4096];
    while (copied) {
      const uint32_t n = archive.Read(block, sizeof block, "legacy body");
      if (n == 0) break;
      copied = file->write(block, 1, n) == n;
    }
    file->close();
    file->position = 0;
    file->status = 0;
    bool started = copied;
    if (started && header_length > 0 &&
        std::strncmp(header, RF_COMPRESSION_MARKER, header_length) == 0) {
      // The marker's length plus one: the marker and nothing of the compressed bytes.
      char marker[sizeof RF_COMPRESSION_MARKER];
      started = file->gets(marker, static_cast<int>(sizeof marker)) != nullptr;
      if (started) {
        file->state = RF_STATE_MEMORY | RF_STATE_COMPRESSED;
        started = lzss_begin_input(file.get()) == 1;
      }
    }
    if (started) {
      InArchiveScope scope;
      const auto read = g_codec.read != nullptr ? g_codec.read : registered_codec().read;
      ok = read != nullptr && read(doc, file.get(), stopped);
    }
  }
  doc.MultStyle(7);
  if (!ok && !stopped.empty()) show_error_message_fmt(nullptr, "LegacyReadPart", stopped.c_str());
  if (stopped_at != nullptr) *stopped_at = stopped;
  return ok;
}

bool write60_with_hdr(docDocument& doc, tsArchive& archive, std::string* problem) {
  std::string why;
  const auto failed = [&](const char* fallback) {
    if (problem != nullptr) *problem = why.empty() ? fallback : why;
    return false;
  };
  RecordFilePtr file = begun_memory_record_file();
  if (!file) return failed("there is too little memory");
  bool ok = false;
  {
    InArchiveScope scope;
    const auto write = g_codec.write != nullptr ? g_codec.write : registered_codec().write;
    if (write == nullptr) return failed("this program has no writer of the text body");
    ok = write(doc, file.get(), why);
  }
  if (!ok) return failed("the text body could not be written");
  if (file->close() != 1) return failed("there is too little memory");
  for (size_t at = 0; at < file->length; at += 10000) {
    const size_t n = file->length - at < 10000 ? file->length - at : 10000;
    archive.Write(file->block + at, static_cast<uint32_t>(n), "legacy body");
  }
  return true;
}
