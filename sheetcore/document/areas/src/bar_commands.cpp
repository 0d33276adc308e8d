// What area markers and collapse bars do beyond drawing: the area following its markers,
// double clicks, context-menu entries, a bar's error and the legacy text form of markers.
#include "records/record_io.h"
#include "resources/language_resources.h"
#include "sheetcore/area_marker_io.h"
#include "sheetcore/document.h"
#include "sheetcore/region_kinds.h"

namespace {

// Context-menu resources of the bars.
enum : unsigned {
  kUnlockedMarkerMenu = 276,
  kUnlockedBarMenu = 277,
  kLockedAreaMenu = 278,
  kCollapsedAreaMenu = 279,
  kHandbookAreaMenu = 307,
};

void append_menus(ContextMenu& menu, std::initializer_list<unsigned> resources) {
  menu.append_separator();
  for (unsigned id : resources) AddMenuToContextMenu(menu, id);
}

// Runs a document command for a double click; what goes wrong in it stays inside.
template <class Command>
void run_quietly(Command command) {
  try {
    command();
  } catch (...) {
  }
}

// A region with an error takes the document's error tip away with it.
void hide_error_tip(docRegion* region, int error) {
  docDocument* doc = region->document();
  if (error != 0 && doc != nullptr && doc->framework() != nullptr) doc->framework()->HideErrorTip(region);
}

}  // namespace

void Lock::setBox(shpBox b) {
  docRegion::setBox(b);
  if (doc_ != nullptr) doc_->locked_areas().update_from_marker(this);
}

int Lock::enter(int x, int y, int mode) {
  const int entered = docRegion::enter(x, y, mode);
  active = 1;
  if (partner_ != nullptr) {
    partner_->background_ = background_;
    partner_->invalidate_window_rect(1);
  }
  invalidate_window_rect(1);
  return entered;
}

void Lock::leave() {
  docRegion::leave();
  active = 0;
  if (partner_ != nullptr) {
    partner_->background_ = background_;
    partner_->invalidate_window_rect(1);
  }
  invalidate_window_rect(1);
}

void Lock::dblclick(const shpPoint&) {
  if (locked() || doc_ == nullptr) return;
  docDocument* doc = doc_;
  const shpBox b = getBox();
  run_quietly([&] {
    doc->set_cursor({b.left(), b.top()});
    doc->tsCOLLAPSE_LOCKREGIONPAIR();
  });
}

int Lock::AddToContextMenu(ContextMenu& menu, const shpPoint&) {
  const bool handbook = doc_ != nullptr && doc_->is_handbook();
  if (!handbook)
    append_menus(menu, {locked() ? kLockedAreaMenu : kUnlockedMarkerMenu});
  else if (!locked())
    append_menus(menu, {kHandbookAreaMenu});
  return 1;
}

int Lock::read(const char* body_record) {
  if (body_record == nullptr || doc_ == nullptr) return 0;
  return read_area_marker(*this, doc_->locked_areas(), body_record);
}

int Lock::write(TSRY_FILE* file) const {
  if (file == nullptr || doc_ == nullptr) return 0;
  return wrtrec_cstring(file, write_area_marker(*this, doc_->locked_areas())) == 0 ? 1 : 0;
}

int CollapseBar::enter(int x, int y, int mode) {
  const int entered = docRegion::enter(x, y, mode);
  active = 1;
  invalidate_window_rect(1);
  return entered;
}

void CollapseBar::leave() {
  invalidate_window_rect(1);
  active = 0;
  docRegion::leave();
  hide_error_tip(this, error_);
}

bool CollapseBar::DeleteForCut() {
  invalidate_window_rect(1);
  hide_error_tip(this, error_);
  SetFlag(RF_REMOVE_AFTER_KEY, RF_REMOVE_AFTER_KEY);
  return true;
}

int CollapseBar::getErrorInfo(std::string& text, int32_t& x, int32_t& y) {
  if (error_ == 0) return 0;
  const shpBox b = getBox();
  text = "file not found";
  x = b.left() + 9;
  y = b.bottom() + margin + 2;
  return 1;
}

void CollapseBar::dblclick(const shpPoint&) {
  if (locked() || doc_ == nullptr) return;
  docDocument* doc = doc_;
  run_quietly([&] {
    doc->set_current_region(this);
    doc->tsEXPAND_INCLUDE();
  });
}

int CollapseBar::AddToContextMenu(ContextMenu& menu, const shpPoint&) {
  const bool handbook = doc_ != nullptr && doc_->is_handbook();
  if (handbook) {
    if (!locked()) append_menus(menu, {kCollapsedAreaMenu});
  } else if (locked()) {
    append_menus(menu, {kLockedAreaMenu});
  } else {
    append_menus(menu, {kUnlockedBarMenu, kCollapsedAreaMenu});
  }
  return 1;
}
