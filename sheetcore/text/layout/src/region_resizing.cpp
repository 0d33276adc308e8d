// Resizing a text region and its page-width mode.
#include "sheettext/region_resizing.h"

#include <cstdlib>
#include <vector>

#include "draw/graphics_context.h"
#include "platform/message_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/message_boxes.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"

namespace textlayout {

namespace {

constexpr int32_t kMinWidth = 32;
constexpr int32_t kPageEdgeSlack = 9;

// Embedded regions that drawing found moved are placed in the document again and recalculated.
void replace_moved_embedded(TextRegion& region) {
  docDocument* doc = region.document();
  if (doc == nullptr) return;
  std::vector<docRegion*> moved;
  for (RangeElem* e = region.embedded().head(); e != nullptr; e = e->next)
    if (auto* d = dynamic_cast<EmbedData*>(e->data);
        d != nullptr && d->attached != 0 && d->value2 != 0 && d->object.region() != nullptr) {
      d->value2 = 0;
      moved.push_back(d->object.region());
    }
  for (docRegion* r : moved) {
    doc->unlink_region(r);
    r->remove_from_compute_list(doc);
    if (r->calculates()) r->set_calc_status(r->calc_status() | 0x8001);
    doc->insert_region(r, 0, true, true);
  }
}

}  // namespace

void resize(TextRegion& region, const shpBox& box) {
  if (box.right() - box.left() < kMinWidth) return;
  const std::unique_ptr<dspGraphicsContext> ic = screen_measuring_context();
  region.setBox(box);
  const int32_t width = box.right() - box.left();
  if (width == region.wrap_width) return;
  region.wrap_width = region.laid_width = width;
  if (region.page_width_mode != 0) {
    docDocument* doc = region.document();
    tsPageModel* page = doc != nullptr ? doc->page_model() : nullptr;
    if (page != nullptr && std::abs(box.left() + region.wrap_width - page->printable_width()) > kPageEdgeSlack)
      region.page_width_mode = region.push_down = 0;
  }
  region.indicate_edited();
  region.invalidate_window_rect(1);
  wrap_lines(region, ic.get(), 1, true);
  region.invalidate_window_rect(1);
  replace_moved_embedded(region);
}

bool can_set_page_width_mode(TextRegion& region, bool quiet) {
  docDocument* doc = region.document();
  if (doc == nullptr) return true;
  const shpBox box = region.getBox();
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    if (r == &region || r->slave_region()) continue;
    const shpBox b = r->getBox();
    if (b.left() <= box.left() - 1 && b.right() >= 0 && b.bottom() >= box.top() && b.top() <= box.bottom()) {
      if (!quiet) show_warning(Msg("IllOverlap"));
      return false;
    }
  }
  return true;
}

bool set_page_mode(TextRegion& region, bool page_width, bool push_down) {
  if (page_width && !can_set_page_width_mode(region, false)) return false;
  const std::unique_ptr<dspGraphicsContext> ic = screen_measuring_context();
  region.page_width_mode = page_width ? 1 : 0;
  region.push_down = push_down ? 1 : 0;
  region.invalidate_window_rect(1);
  wrap_lines(region, ic.get(), 1, true);
  region.invalidate_window_rect(1);
  return true;
}

bool current_text_region_in_edit(docDocument& doc) {
  auto* text = dynamic_cast<TextRegion*>(doc.current_region());
  return text != nullptr && text->entered();
}

bool no_text_range_selected(docDocument& doc) {
  auto* text = dynamic_cast<TextRegion*>(doc.current_region());
  if (text == nullptr) return true;
  const SelectRange& s = text->selection();
  return s.flags == 0 || s.start.pos == s.end.pos;
}

void invalidate_region(docRegion* region) {
  if (region != nullptr) region->invalidate_self(0);
}

}  // namespace textlayout
