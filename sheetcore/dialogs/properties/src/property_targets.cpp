#include "sheetdialogs/property_targets.h"

#include <set>

#include "app/tsry_app.h"
#include "sheetcore/document.h"
#include "sheetcore/selection.h"

namespace propsheet {

std::vector<docRegion*> target_regions(docDocument& doc) {
  std::vector<docRegion*> out;
  for (const SelectionBox& b : doc.selection().boxes())
    if (b.region != nullptr) out.push_back(b.region);
  if (out.empty() && doc.current_region() != nullptr) out.push_back(doc.current_region());
  return out;
}

PageChoice choose_pages(const std::vector<docRegion*>& targets, bool author_mode) {
  PageChoice c;
  c.pages.push_back(PageKind::display);
  std::set<int> kinds;
  for (docRegion* r : targets) kinds.insert(r->region_type());
  if (kinds.size() == 1) {
    switch (*kinds.begin()) {
      case RK_EQUATION: c.pages.push_back(PageKind::calculation); break;
      case RK_TEXT: c.pages.push_back(PageKind::text); break;
      case RK_LOCK:
      case RK_COLLAPSE_BAR: c.pages.push_back(PageKind::area); break;
      default: break;
    }
  }
  c.pages.push_back(PageKind::protection);
  if (author_mode) {
    c.pages.push_back(PageKind::index);
    c.active = static_cast<int>(c.pages.size()) - 1;
  }
  return c;
}

bool author_mode() { return TsryApp::Instance().get_author_mode() != 0; }

const char* page_help_topic(PageKind page) {
  switch (page) {
    case PageKind::calculation: return "Properties_Dialog_Box.html#calculation";
    case PageKind::text: return "Properties_Dialog_Box.html#text";
    case PageKind::protection: return "Properties_Dialog_Box.html#protect";
    default: return "Properties_Dialog_Box.html#display";
  }
}

void add_undo_unit(docDocument& doc, const std::string& name) {
  if (doc.framework() != nullptr) doc.framework()->undo_manager().Add(name);
}

void add_undo_unit(docDocument& doc, UndoUnitPtr unit) {
  if (doc.framework() != nullptr) doc.framework()->undo_manager().Add(std::move(unit));
}

}  // namespace propsheet
