// The document's class record and its read and write members, which call the registered
// worksheet file format.
#include "sheetcore/document_file_format.h"

#include <memory>
#include <vector>

#include "sheetcore/archive.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/archives_in_use.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/framework_exceptions.h"

// A document a file creates has no engine of its own.
tsObject* docDocument::tsCreateObject() { return new docDocument(false); }
tsRuntimeClass docDocument::tsclassdocDocument = {
    "docDocument", "docDocument", static_cast<int32_t>(sizeof(docDocument)), 16, 0, 0,
    &docDocument::tsCreateObject, &tsObject::tsclasstsObject, nullptr, 0, nullptr};
static TSX_CLASSINIT ts_classinit_docDocument(&docDocument::tsclassdocDocument);
TS_CATALOGUE_SCHEMAS(docDocument);

namespace {

DocumentFileFormat& registered_file_format() {
  static DocumentFileFormat format{};
  return format;
}

std::vector<tsArchive*>& archives_in_use() {
  static std::vector<tsArchive*> archives;  // innermost last
  return archives;
}

}  // namespace

void register_document_file_format(const DocumentFileFormat& format) {
  DocumentFileFormat& f = registered_file_format();
  if (format.read_body != nullptr) f.read_body = format.read_body;
  if (format.write_body != nullptr) f.write_body = format.write_body;
  if (format.read_file != nullptr) f.read_file = format.read_file;
  if (format.write_file != nullptr) f.write_file = format.write_file;
}

void docDocument::read(tsArchive& ar, uint16_t version) {
  const auto read_body = registered_file_format().read_body;
  if (read_body == nullptr) throw CArchiveException(CArchiveException::badClass);
  read_body(*this, ar, version);
}

void docDocument::write(tsArchive& ar, uint16_t version) const {
  const auto write_body = registered_file_format().write_body;
  if (write_body == nullptr) throw CArchiveException(CArchiveException::badClass);
  write_body(*this, ar, version);
}

void docDocument::read(ItsFile& file, const Locator* where) {
  const auto read_file = registered_file_format().read_file;
  if (read_file == nullptr) throw CArchiveException(CArchiveException::genericException);
  read_file(*this, file, where);
}

void docDocument::write(ItsFile& file, const Locator* where, unsigned short version) {
  const auto write_file = registered_file_format().write_file;
  if (write_file == nullptr) throw CArchiveException(CArchiveException::genericException);
  write_file(*this, file, where, version);
}

void docDocument::read(const Locator& where) {
  std::unique_ptr<ItsFile> file(ItsFile::NewLocatorFile(where));
  read(*file, &where);
}

ArchiveInUse::ArchiveInUse(tsArchive* ar) { archives_in_use().push_back(ar); }
ArchiveInUse::~ArchiveInUse() { archives_in_use().pop_back(); }
size_t archives_in_use_count() { return archives_in_use().size(); }
void reset_archives_in_use() { archives_in_use().clear(); }

uint16_t docDocument::get_serializing_version() {
  return archives_in_use().empty() ? 31100 : archives_in_use().back()->GetVersion();
}
