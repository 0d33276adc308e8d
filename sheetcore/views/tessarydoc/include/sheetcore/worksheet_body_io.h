// How a worksheet document reads and writes its core document through a file object, and the
// shared flag that is set while the whole document is written that way. The standard reader
// and writer put the core document through the object archive (header, then the document
// object); another can be installed (tests, a document-level writer).
#pragma once

#include <cstdint>

class ItsFile;
class Locator;
class TSRY_FILE;
class docDocument;
class tsArchive;

struct WorksheetBodyIO {
  void (*read)(docDocument& document, ItsFile& file, const Locator* where);
  // `version` 0 means the current generation.
  void (*write)(docDocument& document, ItsFile& file, const Locator* where, uint16_t version);
  // The record of the marked regions (all regions when `marked` is false) that the "Regions"
  // clipboard medium holds; null until that record exists.
  void (*write_regions)(docDocument& document, tsArchive& ar, bool marked);
  // The RTF (save type 10) and web-page (11, 12) exporters; false when the export failed. Null
  // until they exist.
  bool (*export_document)(docDocument& document, TSRY_FILE* file, unsigned save_type);
};

const WorksheetBodyIO& worksheet_body_io();
// Installs `io`; null reader and writer keep the standard ones.
void set_worksheet_body_io(const WorksheetBodyIO& io);
void reset_worksheet_body_io();

// Set only while a worksheet document writes its whole core document.
bool whole_document_being_saved();
class WholeDocumentSaveScope {
 public:
  WholeDocumentSaveScope();
  ~WholeDocumentSaveScope();
  WholeDocumentSaveScope(const WholeDocumentSaveScope&) = delete;
  WholeDocumentSaveScope& operator=(const WholeDocumentSaveScope&) = delete;

 private:
  bool previous_;
};
void reset_whole_document_save();
