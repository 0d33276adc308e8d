// The e-book's start action: a right double click on a text region of an e-book page follows
// the region's link, or marks a plain region and begins the application's e-book clipboard for
// it.
#include "app/busy_section.h"
#include "app/tsry_app.h"
#include "sheetcore/document.h"
#include "sheetcore/view_of_document.h"
#include "sheetcore/message_boxes.h"

namespace {

bool is_text_kind(const docRegion& r) { return r.region_type() == RK_TEXT || r.region_type() == 4; }

}  // namespace

bool docDocument::apply_region_attribute(docRegion* region, docRegionAttribute* attribute) {
  if (region == nullptr) region = current_;
  if (region == nullptr) return false;
  if (attribute == nullptr) attribute = region->first_attribute();
  if (attribute == nullptr || framework_ == nullptr) return false;
  return framework_->apply_region_attribute(*region, *attribute);
}

void docDocument::tsHANDBOOK_START_ACTION_CMD() {
  if (!is_handbook()) return;
  docRegion* target = current_;
  docRegionAttribute* link = nullptr;
  if (target != nullptr) {
    link = target->attribute_at_selection();
    if (link == nullptr) link = target->first_attribute();
  } else if (first_view() != nullptr && first_view()->shown_at().percent() < 100) {
    // Zoomed out, the region under the free cursor is taken without entering it.
    target = locate(cursor_, 1);
    if (target != nullptr) link = target->attribute_at(to_child_coords(target, shpRect(cursor_, cursor_)).UL());
  }
  if (target == nullptr || !is_text_kind(*target)) return;
  // Only an attribute that acts is a link: a tag name or an index entry is not.
  if (link != nullptr && link->applied_by_click()) {
    apply_region_attribute(target, link);
  } else {
    const int state = target->getSelectState();
    unmark_regions();
    target->setSelectState(1);
    first_marked_ = last_marked_ = target;
    if (TsryApp::Instance().begin_handbook_clipboard() == 0) show_error_message_fmt(nullptr, "InsufMem");
    target->setSelectState(state);
  }
  if (TsryApp::Instance().handbook_clipboard() == nullptr) restore_normal_cursor();
}
