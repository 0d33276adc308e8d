#include "sheetdialogs/worksheet_storage.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/windows_path.h"
#include "sheetcore/wrapped_storage.h"

namespace worksheet_storage {

constexpr size_t kPiece = 10000;

// The counter of the last fallback's names.
unsigned& fallback_counter() {
  static unsigned counter = 517;
  return counter;
}

// A new empty file "PREFIXxxxxxx" in the folder; empty when it cannot be made.
std::string unique_file_in(const std::string& folder, const std::string& prefix) {
  std::string path = folder + (folder.empty() || folder.back() == '/' ? "" : "/") + prefix + "XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return {};
  ::close(fd);
  return path;
}

}  // namespace worksheet_storage

std::string make_temp_file_name(const std::string& prefix) {
  const char* env = std::getenv("TMPDIR");
  const std::string temp = env != nullptr && env[0] == '/' ? env : "/tmp";
  for (const std::string& folder : {temp, std::string(".")}) {
    std::string name = worksheet_storage::unique_file_in(folder, prefix);
    if (!name.empty()) return name;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%x", worksheet_storage::fallback_counter()++ & 0xFFFFu);
  return "./" + prefix + number + ".tmp";
}

Locator make_temp_locator() {
  Locator temp;
  const std::string name = make_temp_file_name("tmp");
  if (name.empty() || !temp.Read(ts::posix_to_windows_path(name))) return Locator();
  return temp;
}

std::vector<uint8_t> record_file_to_storage(RecordFilePtr file) {
  tsWrappedIStorage storage;
  if (file != nullptr) {
    // Closing fixes the length of what was written; beginning rewinds it for reading.
    close_record_file(file.get());
    begin_memory_record_file(file.get());
    std::vector<uint8_t> piece(worksheet_storage::kPiece);
    for (;;) {
      const size_t got = file->read(piece.data(), 1, piece.size());
      if (got == 0) break;
      storage.Write(piece.data(), static_cast<uint32_t>(got), "record_file_to_storage");
    }
  }
  return storage.DetachIStorage();
}

RecordFilePtr record_file_from_archive(ItsArchiveFile& source) {
  RecordFilePtr file = begun_memory_record_file();
  if (file == nullptr) return nullptr;
  std::vector<uint8_t> piece(worksheet_storage::kPiece);
  for (;;) {
    const uint32_t got = source.Read(piece.data(), static_cast<uint32_t>(piece.size()), "record_file_from_archive");
    if (got == 0) break;
    if (file->write(piece.data(), 1, got) != got) return nullptr;
  }
  close_record_file(file.get());
  if (begin_memory_record_file(file.get()) != 1) return nullptr;
  return file;
}

RecordFilePtr tsry_file_from_storage(const uint8_t* image, size_t size) {
  if (image == nullptr || size == 0) return nullptr;
  tsWrappedIStorage storage(image, size);
  if (storage.result() != 0) return nullptr;
  return record_file_from_archive(storage);
}
