#include "clipboard/storage_objects.h"

#include <iterator>

#include "sheetcore/archive.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/wrapped_storage.h"

namespace {
constexpr uint16_t kClipboardGeneration = kWriterGenerations[std::size(kWriterGenerations) - 1];
}

ClipMedium archive_to_storage(const tsObject& object, docDocument* document) {
  tsWrappedIStorage storage;
  {
    tsArchive ar(&storage, document);
    ar.Write_Header(kClipboardGeneration);
    ar << &object;
  }
  return {ClipMediumKind::storage, storage.DetachIStorage()};
}

std::unique_ptr<tsObject> read_from_storage(const ClipMedium& medium, docDocument* document,
                                            Locator* base, const tsRuntimeClass* expected) {
  if (medium.kind != ClipMediumKind::storage || medium.bytes.empty()) return nullptr;
  tsWrappedIStorage storage(medium.bytes.data(), medium.bytes.size());
  if (storage.result() != 0) return nullptr;
  try {
    tsArchive ar(&storage, document, base);
    if (!ar.Read_Header()) return nullptr;
    return std::unique_ptr<tsObject>(ar.ReadObject(expected));
  } catch (...) {  // any failure of the bytes: nothing usable was there
    return nullptr;
  }
}
