// Drawing the worksheet into a graphics context: background, page margins and breaks, the
// regions by layer, selection feedback and calculation indicators; printing a page.
#include <algorithm>
#include <cmath>

#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "draw/selection_scope.h"
#include "sheetcore/document.h"

namespace {

constexpr int kWindowMargin = 5;

// Installs a display format for the lifetime of the scope, not owned.
class FormatScope {
 public:
  FormatScope(dspGraphicsContext* gc, DisplayFormat* format)
      : gc_(gc), old_(gc->get_display_format()), old_owned_(gc->owns_display_format()) {
    gc_->set_display_format(format, false);
  }
  ~FormatScope() { gc_->set_display_format(old_, old_owned_); }
  FormatScope(const FormatScope&) = delete;
  FormatScope& operator=(const FormatScope&) = delete;

 private:
  dspGraphicsContext* gc_;
  DisplayFormat* old_;
  bool old_owned_;
};

shpRect as_rect(const shpBox& b) { return {b.left(), b.top(), b.right(), b.bottom()}; }

// Whether the context takes no screen furniture (margins, breaks, tab guides).
bool plain_output(dspGraphicsContext* gc) {
  return gc->dspIsPrinter() != 0 || gc->IsMetafileGC() != 0 || gc->IsMemoryGC();
}

}  // namespace

DisplayFormat docDocument::make_display_format() const {
  DisplayFormat f;
  f.background_color = background_;
  f.equation_color[0] = equation_color_.red();
  f.equation_color[1] = equation_color_.green();
  f.equation_color[2] = equation_color_.blue();
  f.mult_style = static_cast<int>(mult_style_);
  f.partial_derivative = partial_derivative_;
  f.define_is_equals = define_is_equals_;
  f.globeq_is_equals = globeq_is_equals_;
  f.local_define_is_equals = local_define_is_equals_;
  f.constraint_is_equals = constraint_is_equals_;
  f.small_literal_subscript = small_literal_subscript_;
  return f;
}

namespace {

// The rectangle a region takes on the screen: its window rectangle while it is being edited.
shpRect region_extent(docRegion* r, docRegion* current) {
  if (r == current) {
    shpRect w = as_rect(r->getBox());
    w.left_inc(-kWindowMargin);
    w.top_inc(-kWindowMargin);
    w.right_inc(kWindowMargin);
    w.bottom_inc(kWindowMargin);
    return w;
  }
  return as_rect(r->getBox());
}

// The window rectangle's edge (the region's box and its margin) in the region's coordinates,
// one pixel wide, light enough not to be taken for the region's ink.
void outline_drag_band(dspGraphicsContext* gc, docRegion& r) {
  const shpBox b = r.getBox();
  const int m = r.margin, R = b.width() + m, B = b.height() + m;
  const tsryRGBcolor grey(176, 176, 176);
  gc->dspRectangle(shpRect(-m, -m, R + 1, -m + 1), grey);
  gc->dspRectangle(shpRect(-m, B, R + 1, B + 1), grey);
  gc->dspRectangle(shpRect(-m, -m, -m + 1, B + 1), grey);
  gc->dspRectangle(shpRect(R, -m, R + 1, B + 1), grey);
}

}  // namespace

bool docDocument::shows_selection_feedback() const {
  return selection_.kind() != selection_type::NONE || first_marked_ != nullptr;
}

void docDocument::draw_selection_feedback(dspGraphicsContext* gc) {
  if (selection_.band_shown()) gc->xor_draw_rect(selection_.band());
  if (current_ != nullptr) return;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r))
    if (!r->slave_region() && r->getSelectState() == 2) gc->xor_draw_rect(as_rect(r->getBox()));
}

void docDocument::redraw(dspGraphicsContext* gc, const shpRect& rect,
                         const std::vector<InvalidRect>* invalid, bool show_selection,
                         bool selected_only, const ViewClip* clip, bool erase) {
  if (gc == nullptr) return;
  // What is left unpainted, in the view's window coordinates; only a clip gets a background.
  RectRegion unpainted = clip != nullptr ? clip->area : RectRegion();
  const ViewPlacement placement = clip != nullptr ? clip->placement : ViewPlacement();
  const shpPoint origin = placement.origin;
  const int zoom = placement.percent();
  auto to_view = [&](shpRect r) {
    r.right_inc(1);
    r.bottom_inc(1);
    r.translate({-origin.x, -origin.y});
    // In 64 bits: a region far out (a damaged file or paste) must not overflow.
    auto scaled = [zoom](int32_t v) {
      const int64_t z = static_cast<int64_t>(zoom) * v / 100;
      return static_cast<int32_t>(std::clamp<int64_t>(z, INT32_MIN / 2, INT32_MAX / 2));
    };
    return shpRect(scaled(r.left()), scaled(r.top()), scaled(r.right()), scaled(r.bottom()));
  };
  auto fill = [&](const RectRegion& area) {
    if (area.empty()) return;
    const shpRect saved = gc->Prepare_for_zoom(100, 100);
    for (const shpRect& piece : area.rects()) gc->dspRectangle(piece, background_);
    gc->UnPrepare_for_zoom(saved);
  };

  DisplayFormat format = make_display_format();
  FormatScope format_scope(gc, &format);
  // The page boundaries and margins are drawn once, over the regions (opaque lines: what is drawn
  // under them shows nowhere on them).
  const bool furniture = !plain_output(gc) && !is_handbook();
  // The feedback goes over what was drawn; what stood here before is the caller's to take off
  // (redraw_invalid) or was erased.
  const bool feedback = show_selection && shows_selection_feedback();

  std::vector<docRegion*> drawn;
  for (docRegion* r = first_region(); r != nullptr; r = next_region(r)) {
    if (r->slave_region()) continue;
    if (selected_only && !r->print_selected()) continue;
    const shpRect extent = region_extent(r, current_);
    if (!extent.overlaps(rect)) continue;
    if (invalid != nullptr &&
        std::none_of(invalid->begin(), invalid->end(),
                     [&](const InvalidRect& i) { return as_rect(r->getBox()).overlaps(i.rect); }))
      continue;
    if (clip != nullptr && !clip->area.intersects(to_view(extent))) continue;
    r->pack(gc);
    drawn.push_back(r);
  }
  std::stable_sort(drawn.begin(), drawn.end(),
                   [](docRegion* a, docRegion* b) { return a->layer() < b->layer(); });

  for (docRegion* r : drawn) {
    const shpRect extent = region_extent(r, current_);
    const shpRect area = to_view(extent);
    const bool calculates = r->calculates();
    if (erase && !calculates) fill(unpainted.intersection(area));
    const shpRect saved = gc->prepare_offset_for_child(as_rect(r->getBox()));
    // In view mode each region stands on the worksheet's background within the grey.
    if (view_mode() && !plain_output(gc)) {
      const shpBox b = r->getBox();
      gc->dspRectangle(shpRect(0, 0, b.width() + 1, b.height() + 1), document_background_);
    }
    if (r == current_ && r->castToPBreak() == nullptr) {
      const shpBox b = r->getBox();
      gc->dspBox(-1, -1, b.right() - b.left() + 1, b.bottom() - b.top() + 1, 0);
      // On the screen the band around it where a press drags the region, outlined in grey.
      if (!plain_output(gc)) outline_drag_band(gc, *r);
    }
    r->show(gc);
    gc->unprepare_offset_for_child(saved);
    unpainted.subtract(area);
    if (calculates && r->is_computing() && (ce_version_ < 10 || computing_region() == r))
      gc->execution_indicator(as_rect(r->getBox()), 1);
  }
  fill(unpainted);

  if (furniture) {
    show_tab_guides(gc, rect);
    draw_page_layout(gc, rect);
  }
  if (feedback) draw_selection_feedback(gc);
}

void docDocument::lay_out_as_drawn(docRegion& region, dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  DisplayFormat format = make_display_format();
  FormatScope format_scope(gc, &format);
  region.pack(gc);
}

void docDocument::redraw_invalid(dspGraphicsContext* gc, const shpRect& rect) {
  // The feedback drawn last is taken off before anything is erased: drawn by exclusive or, it
  // would come back wherever the background was filled.
  if (shows_selection_feedback()) draw_selection_feedback(gc);
  for (const InvalidRect& i : invalid_)
    if (i.erase != 0 && i.rect.overlaps(rect)) gc->dspRectangle(i.rect, background_);
  const std::vector<InvalidRect> list = invalid_;
  redraw(gc, rect, &list, true, false, nullptr, false);
  invalid_.clear();
}

void docDocument::print_page(dspGraphicsContext* gc, const shpRect& page, int, bool selected_only) {
  redraw(gc, page, nullptr, false, selected_only, nullptr, false);
}

void docDocument::show_tab_guides(dspGraphicsContext* gc, const shpRect& rect) {
  if (ruler_activation_ == 0) return;
  SelectedPen pen(gc, 0, 1, tsryRGBcolor(TSRY_GREEN));
  for (const TabGuide& t : tab_guides_)
    if (t.shown) gc->dspLine(t.x, rect.top(), t.x, rect.bottom());
}

void docDocument::draw_limbo_cursor(dspGraphicsContext* gc) {
  if (current_ != nullptr || gc == nullptr) return;
  const int hx = grid_x_ / 2, hy = grid_y_ / 2;
  const long b = std::lround(0.525 * background_.blue());
  const long g = background_.green();
  const long r = background_.red() - 255;
  const tsryRGBcolor colour = b * b + g * g + r * r <= 11025 ? tsryRGBcolor(0, 0, 255) : tsryRGBcolor(255, 0, 0);
  SelectedPen pen(gc, 0, 0, colour);
  gc->dspLine(cursor_.x - hx, cursor_.y, cursor_.x + hx + 1, cursor_.y);
  gc->dspLine(cursor_.x, cursor_.y - hy, cursor_.x, cursor_.y + hy + 1);
}

void docDocument::DrawThinSelectionBox(dspGraphicsContext* gc, docRegion* region) {
  shpBox b = region->getBox();
  b.translate({-b.left(), -b.top()});
  gc->xor_draw_rect(-1, -1, b.right() + 1, b.bottom() + 1);
  if (!view_mode()) return;
  const int32_t a = b.alignPtY();
  gc->dspSetPixel(0, a);
  gc->dspSetPixel(0, a - 1);
  gc->dspSetPixel(-1, a - 1);
  gc->dspSetPixel(-1, a);
}

void docDocument::ShowBox(dspGraphicsContext* gc, docRegion* region) {
  region->pack(gc);
  region->show(gc);
  if (region->getSelectState() != 0 && gc->dspIsPrinter() == 0 && gc->IsMetafileGC() == 0)
    DrawThinSelectionBox(gc, region);
}

void docDocument::move_drag_boxes(shpPoint offset) {
  for (DragBox& d : drag_boxes_) {
    d.upper_left += offset;
    d.lower_right += offset;
    d.align += offset;
  }
}

void docDocument::draw_drag_boxes(dspGraphicsContext* gc) {
  for (const DragBox& d : drag_boxes_)
    gc->xor_draw_rect(d.upper_left.x, d.upper_left.y, d.lower_right.x, d.lower_right.y);
}
