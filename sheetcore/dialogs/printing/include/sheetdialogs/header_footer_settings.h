// What the header and footer dialog changes in a page model, kept as one value: the four
// header and footer records, the first page number, the different-first-page and frame options
// and the top and bottom margins (which the picture command may enlarge). The undo step of the
// dialog's OK puts the settings from before it back.
#pragma once

#include <array>

#include "sheetcore/header_footer.h"
#include "sheetcore/undo_unit.h"

class docDocument;
class tsPageModel;

struct HeaderFooterSettings {
  std::array<CHeaderFooter, 4> records;
  int first_page_number = 1;
  int different_first_page = 0;
  int frame_body = 0, frame_header = 0, frame_footer = 0;
  float top_margin = 1.0f, bottom_margin = 1.0f;

  static HeaderFooterSettings of(const tsPageModel& model);
  void apply_to(tsPageModel& model) const;
};

// The undo step that gives the document's page model `before` again (and, redone, what it
// holds when undone).
UndoUnitPtr create_header_footer_undo_unit(docDocument& doc, HeaderFooterSettings before);
// Records that step in the document's history; nothing without a framework document.
void record_header_footer_change(docDocument& doc, HeaderFooterSettings before);
