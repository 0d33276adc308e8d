#include "treeserial/storage_objects.h"

#include <iterator>

#include "sheetcore/archive.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/wrapped_storage.h"
#include "treeserial/tree_serial.h"

namespace {

constexpr uint16_t kClipboardGeneration = kWriterGenerations[std::size(kWriterGenerations) - 1];

// The storage holding what `body` writes after the archive's header.
template <class Body>
ClipMedium storage_with(docDocument* document, Body&& body) {
  tsWrappedIStorage storage;
  {
    tsArchive ar(&storage, document);
    ar.Write_Header(kClipboardGeneration);
    body(ar);
  }
  return {ClipMediumKind::storage, storage.DetachIStorage()};
}

// The archive over a storage medium's stream, positioned after its header, for `body`; false
// when the medium holds no such archive or `body` fails on its bytes.
template <class Body>
bool read_storage(const ClipMedium& medium, docDocument* document, Locator* base, Body&& body) {
  if (medium.kind != ClipMediumKind::storage || medium.bytes.empty()) return false;
  tsWrappedIStorage storage(medium.bytes.data(), medium.bytes.size());
  if (storage.result() != 0) return false;
  try {
    tsArchive ar(&storage, document, base);
    if (!ar.Read_Header()) return false;
    body(ar);
    return true;
  } catch (...) {  // any failure of the bytes: nothing usable was there
    return false;
  }
}

}  // namespace

ClipMedium archive_to_storage(const tsObject& object, docDocument* document) {
  return storage_with(document, [&](tsArchive& ar) { ar << &object; });
}

std::unique_ptr<tsObject> read_from_storage(const ClipMedium& medium, docDocument* document,
                                            Locator* base, const tsRuntimeClass* expected) {
  std::unique_ptr<tsObject> object;
  read_storage(medium, document, base, [&](tsArchive& ar) { object.reset(ar.ReadObject(expected)); });
  return object;
}

ClipMedium tree_to_storage(const tree* root) {
  return storage_with(nullptr, [&](tsArchive& ar) { write_tree(ar, root); });
}

tree* read_tree_from_storage(const ClipMedium& medium) {
  tree* root = nullptr;
  read_storage(medium, nullptr, nullptr, [&](tsArchive& ar) { root = read_tree(ar); });
  return root;
}
