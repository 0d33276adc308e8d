#include "sheetcore/worksheet_body_io.h"

#include "records/installed_hooks.h"
#include "sheetcore/document.h"
#include "sheetcore/save_formats.h"
#include "textdata/property_forms.h"

namespace {

// The worksheet file of the document's generation: header, enciphering from 31005 on, the body.
void archive_read(docDocument& document, ItsFile& file, const Locator* where) { document.read(file, where); }

void archive_write(docDocument& document, ItsFile& file, const Locator* where, uint16_t version) {
  document.write(file, where, version == 0 ? kCurrentGeneration : version);
}

// The reader and writer default to the standard ones; the other two are taken as given.
constinit InstalledHooks<WorksheetBodyIO, &WorksheetBodyIO::read, &WorksheetBodyIO::write> g_io{
    {archive_read, archive_write, nullptr, nullptr}};
bool g_whole_document = false;

// Text regions write paragraph styles by reference only in a whole-document save.
[[maybe_unused]] const bool g_styles_query_installed = (set_styles_by_reference_query(&whole_document_being_saved), true);

}  // namespace

const WorksheetBodyIO& worksheet_body_io() { return g_io.get(); }
void set_worksheet_body_io(const WorksheetBodyIO& io) { g_io.install(io); }
void reset_worksheet_body_io() { g_io.reset(); }

bool whole_document_being_saved() { return g_whole_document; }
WholeDocumentSaveScope::WholeDocumentSaveScope() : previous_(g_whole_document) { g_whole_document = true; }
WholeDocumentSaveScope::~WholeDocumentSaveScope() { g_whole_document = previous_; }
void reset_whole_document_save() { g_whole_document = false; }
