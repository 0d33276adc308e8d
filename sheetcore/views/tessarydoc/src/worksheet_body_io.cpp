#include "sheetcore/worksheet_body_io.h"

#include "sheetcore/document.h"
#include "sheetcore/save_formats.h"

namespace {

// The worksheet file of the document's generation: header, enciphering from 31005 on, the body.
void archive_read(docDocument& document, ItsFile& file, const Locator* where) { document.read(file, where); }

void archive_write(docDocument& document, ItsFile& file, const Locator* where, uint16_t version) {
  document.write(file, where, version == 0 ? kCurrentGeneration : version);
}

constexpr WorksheetBodyIO kStandard{archive_read, archive_write, nullptr, nullptr};
WorksheetBodyIO g_io = kStandard;
bool g_whole_document = false;

}  // namespace

const WorksheetBodyIO& worksheet_body_io() { return g_io; }

void set_worksheet_body_io(const WorksheetBodyIO& io) {
  g_io.read = io.read != nullptr ? io.read : kStandard.read;
  g_io.write = io.write != nullptr ? io.write : kStandard.write;
  g_io.write_regions = io.write_regions;
  g_io.export_document = io.export_document;
}

void reset_worksheet_body_io() { g_io = kStandard; }

bool whole_document_being_saved() { return g_whole_document; }
WholeDocumentSaveScope::WholeDocumentSaveScope() : previous_(g_whole_document) { g_whole_document = true; }
WholeDocumentSaveScope::~WholeDocumentSaveScope() { g_whole_document = previous_; }
void reset_whole_document_save() { g_whole_document = false; }
