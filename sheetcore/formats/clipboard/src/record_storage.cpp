#include "clipboard/record_storage.h"

#include "sheetcore/wrapped_storage.h"

namespace record_storage {

constexpr size_t kPiece = 10000;

}  // namespace record_storage

std::vector<uint8_t> record_file_to_storage(RecordFilePtr file) {
  tsWrappedIStorage storage;
  if (file != nullptr) {
    // Closing fixes the length of what was written; beginning rewinds it for reading.
    close_record_file(file.get());
    begin_memory_record_file(file.get());
    std::vector<uint8_t> piece(record_storage::kPiece);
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
  std::vector<uint8_t> piece(record_storage::kPiece);
  for (;;) {
    const uint32_t got = source.Read(piece.data(), static_cast<uint32_t>(piece.size()), "record_file_from_archive");
    if (got == 0) break;
    if (got > piece.size() || file->write(piece.data(), 1, got) != got) return nullptr;
  }
  close_record_file(file.get());
  if (begin_memory_record_file(file.get()) != 1) return nullptr;
  return file;
}

RecordFilePtr tsry_file_from_storage(const uint8_t* image, size_t size) {
  if (image == nullptr || size == 0) return nullptr;
  tsWrappedIStorage storage(image, size);
  // A stream cannot hold more than the compound file around it: more means sectors read twice.
  if (storage.result() != 0 || storage.Length() > size) return nullptr;
  return record_file_from_archive(storage);
}
