// The boxes of the marked run: one per marked region, or one box round them all with the
// bars (page breaks, lock markers, collapse bars) kept apart.
#include <algorithm>

#include "sheetcore/document.h"

namespace {

void unite(shpBox& into, bool& any, const shpRect& r) {
  if (!any) {
    into = shpBox(r);
    any = true;
    return;
  }
  into.left(std::min(into.left(), r.left()));
  into.top(std::min(into.top(), r.top()));
  into.right(std::max(into.right(), r.right()));
  into.bottom(std::max(into.bottom(), r.bottom()));
}

}  // namespace

int docDocument::get_marked_regions_boxes(std::vector<shpBox>& out) {
  if (first_marked_ == nullptr) return 0;
  if (first_marked_ == last_marked_) {
    out.push_back(shpBox(first_marked_->getWindowRect()));
    return 1;
  }
  for (docRegion* r = first_marked_; r != nullptr; r = next_region(r)) {
    if (r == last_marked_) {
      out.push_back(r->getBox());
      break;
    }
    if (r->getSelectState() == 2) out.push_back(r->getBox());
  }
  return 1;
}

int docDocument::get_marked_regions_box(shpBox& box, unsigned char mode) {
  if (first_marked_ == nullptr) return 0;
  shpBox regions, bars;
  bool any_region = false, any_bar = false;
  for (docRegion* r = first_marked_; r != nullptr; r = next_region(r)) {
    if (r->getSelectState() == 2) {
      if (r->is_bar()) unite(bars, any_bar, r->getWindowRect());
      else unite(regions, any_region, r->getWindowRect());
    }
    if (r == last_marked_) break;
  }
  if (any_bar && mode == 1) {
    const int32_t width = page_model_ != nullptr ? page_model_->printable_width() : tsPageModel().printable_width();
    bars.right(std::max(bars.right(), width));
  }
  if (!any_region) {
    if (any_bar) box = bars;
    return 1;
  }
  box = regions;
  if (!any_bar) return 1;
  if (mode == 2) {
    box.top(std::min(regions.top(), bars.top()));
    box.bottom(std::max(regions.bottom(), bars.bottom()));
  } else {
    bool any = true;
    unite(box, any, bars);
  }
  return 1;
}

int docDocument::get_marked_regions_box(shpRect& rect) {
  shpBox box(rect);
  const int answer = get_marked_regions_box(box, 0);
  rect = box;
  return answer;
}
