// Worksheet files: the document's body in the object archive and whole worksheets of every
// generation. The worksheet file format lives above the document and registers its reader and
// writer when the library loads; the document's read and write members call them.
#pragma once

#include <cstdint>

class docDocument;
class ItsFile;
class Locator;
class tsArchive;

struct DocumentFileFormat {
  // The body in the layout of the archive's generation.
  void (*read_body)(docDocument& doc, tsArchive& ar, uint16_t version);
  void (*write_body)(const docDocument& doc, tsArchive& ar, uint16_t version);
  // A whole worksheet from a file positioned at its header; the whole worksheet in a
  // generation (0: the newest). Failures throw CArchiveException.
  void (*read_file)(docDocument& doc, ItsFile& file, const Locator* where);
  void (*write_file)(docDocument& doc, ItsFile& file, const Locator* where, unsigned short version);
};
// Null members leave the reader or writer registered before.
void register_document_file_format(const DocumentFileFormat& format);
