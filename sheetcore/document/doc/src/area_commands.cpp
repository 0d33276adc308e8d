// Areas between a pair of lock markers: making one, locking and unlocking it; and includes of
// other worksheets.
#include <unistd.h>

#include <ctime>
#include <memory>
#include <set>
#include <string>

#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "sheetcore/area_bar.h"
#include "sheetcore/area_password.h"
#include "sheetcore/area_undo_units.h"
#include "sheetcore/document.h"
#include "sheetcore/region_undo_units.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "framework_undo.h"

namespace {

constexpr int kAreaGap = 40;

// A marker bar of one bar height from y, its last row included: the box a merge gives it too.
Lock* make_marker(int y, int kind) {
  auto* lock = RegionObj<Lock>::create();
  if (lock != nullptr) lock->Init(shpBox(0, y, 0, y + Lock::kBarHeight - 1, 0, y), kind);
  return lock;
}

// A name for a new area that no marker or bar of the document carries.
std::string new_area_name(docDocument& doc) {
  std::set<std::string> taken;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r)) {
    if (Lock* lock = r->castToLock()) taken.insert(lock->name());
    if (CollapseBar* bar = r->castToCollapseBar()) taken.insert(bar->name());
  }
  for (int n = 1;; ++n) {
    std::string name = "Area" + std::to_string(n);
    if (!taken.contains(name)) return name;
  }
}

bool is_absolute_name(const std::string& name) {
  return (name.size() > 1 && name[1] == ':') || name.rfind("\\\\", 0) == 0 || name.rfind("http:", 0) == 0 ||
         name.rfind("/", 0) == 0;
}

}  // namespace

void docDocument::tsSETLOCK_CMD() {
  if (locks_.area_state_at(cursor_.x, cursor_.y) != 3) return;
  InsertLockPair(cursor_.y, kAreaGap);
}

void docDocument::InsertLockPair(int y, int gap) {
  Lock* start = make_marker(y, 1);
  if (start == nullptr) return;
  Lock* end = make_marker(start->getBox().bottom() + gap, 0);
  if (end == nullptr) {
    static_cast<ITessaryRegion*>(start)->Release();
    return;
  }
  const std::string name = new_area_name(*this);
  start->set_name(name);
  end->set_name(name);
  start->set_partner(end);
  end->set_partner(start);
  insert_region(start, 1, false, true);
  insert_region(end, 1, false, true);
  start->resync();
  end->resync();
  start->invalidate_window_rect(1);
  end->invalidate_window_rect(1);
  const int area = locks_.add_area(start->getBox().UL(), end->getBox().LR());
  locks_.set_markers(area, 1, start);
  locks_.set_markers(area, 0, end);
  if (UndoUnits* undo = undo_of(framework_)) {
    undo->Open("CInsertAreaUndoUnit");
    undo->Add(create_rgn_create_undo_unit(*this, *start));
    undo->Add(create_rgn_create_undo_unit(*this, *end));
    undo->Close(true);
  }
  document_changed(1);
}

int docDocument::lock_cmd(std::string& password, int option) {
  const LockBox* area = locks_.find_for_point(cursor_);
  if (area == nullptr || area->locked != 0) return 0;
  const int handle = area->handle;
  const int second = option != 0 ? 1 : 0;
  if (UndoUnits* undo = undo_of(framework_)) undo->Add(create_lock_undo_unit(*this, cursor_, password, second));
  if (AreaBar* bar = area_bar_of(*area)) {
    // A collapsed area keeps its password on the bar until it is expanded.
    lock_collapsed(bar->state(), password, std::time(nullptr));
    show_state_on(bar, bar->state());
    return locks_.set_state(handle, 1, second);
  }
  return locks_.lock(handle, scramble_area_password(password), second);
}

int docDocument::unlock_cmd(std::string& password) {
  const LockBox* area = locks_.find_for_point(cursor_);
  if (area == nullptr || area->locked == 0) return 0;
  const int handle = area->handle;
  const int second = area->second;
  const AreaBar* shown = area_bar_of(*area);
  const std::string stamp = shown != nullptr ? shown->state().time_stamp : area->time_stamp;
  // A wrong password changes nothing: no undo step keeps it.
  if (AreaBar* bar = area_bar_of(*area)) {
    if (unlock_collapsed(bar->state(), password) == 0) return 0;
    show_state_on(bar, bar->state());
    locks_.set_state(handle, 0, 0);
  } else if (locks_.unlock(handle, password) == 0) {
    return 0;
  }
  if (UndoUnits* undo = undo_of(framework_)) undo->Add(create_unlock_undo_unit(*this, cursor_, password, second, stamp));
  return 1;
}

std::string docDocument::convert_to_full_path_name(const char* name) const {
  std::string text = name != nullptr ? name : "";
  if (is_absolute_name(text)) return text;
  Locator resolved;
  std::string result;
  if (!file_name_.empty() && file_name_.LResolve(resolved, text.c_str()) && resolved.WriteNoProtocol(result, 0) != 0)
    return result;
  char cwd[1024];
  if (getcwd(cwd, sizeof cwd) == nullptr) return text;
  std::string base = cwd;
  if (base.empty() || base.back() != '/') base += '/';
  if (!text.empty() && (text.front() == '/' || text.front() == '\\')) text.erase(0, 1);
  return base + text;
}

docRegion* docDocument::tsINCLUDE_CMD(const char* file, int relative) {
  auto* include = RegionObj<Include>::create();
  if (include == nullptr) return nullptr;
  const shpBox at(cursor_.x, cursor_.y, cursor_.x, cursor_.y, cursor_.x, cursor_.y);
  include->init_from(&at, convert_to_full_path_name(file), relative);
  // Loaded before it joins the document, so that its regions calculate at its place.
  include->reload(nullptr);
  insert_region(include, 1, true, true);
  document_changed(1);
  if (std::unique_ptr<dspGraphicsContext> gc{dspGraphicsContext::NewScreenGC()}) {
    DisplayFormat format = make_display_format();
    gc->set_display_format(&format, false);
    include->pack(gc.get());
    gc->set_display_format(nullptr, false);
  }
  include->invalidate_window_rect(1);
  if (UndoUnits* undo = undo_of(framework_)) undo->Add(create_rgn_create_undo_unit(*this, *include));
  return include;
}
