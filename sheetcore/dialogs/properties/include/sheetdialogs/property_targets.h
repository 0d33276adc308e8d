// The regions a Properties sheet works on and the pages it shows for them.
#pragma once

#include <string>
#include <vector>

#include "sheetcore/undo_unit.h"

class docDocument;
class docRegion;

namespace propsheet {

// The marked regions in the selection's order; else the current region alone; else none.
std::vector<docRegion*> target_regions(docDocument& doc);

enum class PageKind { display, calculation, text, area, protection, index };

struct PageChoice {
  std::vector<PageKind> pages;
  int active = 0;  // index into pages
};

// Display; calculation, text or area when every target is of that one kind; protection; in
// author mode the index page, which is then active.
PageChoice choose_pages(const std::vector<docRegion*>& targets, bool author_mode);

// Whether the program runs in author mode (the index page is offered).
bool author_mode();

// The help topic of a page.
const char* page_help_topic(PageKind page);

// Adds a named undo unit for one region to the worksheet's undo manager (nothing without one).
void add_undo_unit(docDocument& doc, const std::string& name);
void add_undo_unit(docDocument& doc, UndoUnitPtr unit);

}  // namespace propsheet
