// The client image follows the scroll origin: its pixels move with it, and what the move uncovers
// (and the free cursor's cross, which stays where it was in the window) is painted as a whole
// paint of the new origin draws it there. What was drawn is kept for the window to show.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/framework_document.h"

namespace {

// How far beyond a painted rectangle (window units) the document is drawn: what reaches into
// the rectangle from a region or a line just outside it is drawn as a whole paint draws it.
constexpr int32_t kPaintMargin = 16;

shpRect grown(const shpRect& r, int32_t by) { return {r.left() - by, r.top() - by, r.right() + by, r.bottom() + by}; }

}  // namespace

dspGraphicsContext* docDocumentView::image_gc() {
  if (client_gc_ == nullptr) {
    const shpPoint size = zoom_point(box_.getExtent());
    if (size.x <= 0 || size.y <= 0) return nullptr;
    ensure_qt_application();
    client_gc_ = winGraphicsContext::create_window_image_gc(size.x, size.y);
    image_offset_ = offset_;
    changes_.whole = true;
    return client_gc_;
  }
  if (image_offset_ != offset_) settle_scroll();
  return client_gc_;
}

dspGraphicsContext* docDocumentView::client_gc() {
  dspGraphicsContext* gc = image_gc();
  // Whoever draws through it draws in window rows as they are.
  unturn_image();
  changes_.whole = true;
  return gc;
}

docDocumentView::ClientChanges docDocumentView::take_client_changes() {
  image_gc();
  return std::exchange(changes_, ClientChanges{});
}

void docDocumentView::note_drawn(const shpRect& doc_rect) {
  // Only a turn of the answer cycle tells what it drew; elsewhere all of it counts as drawn.
  if (!in_answer_turn_) {
    changes_.whole = true;
    return;
  }
  // Only what shows: a region far out (a damaged file or paste) stays within range.
  const shpBox v = visible_doc_box();
  const shpRect shown = grown(shpRect(v.left(), v.top(), v.right(), v.bottom()), kPaintMargin);
  if (!doc_rect.overlaps(shown)) return;
  const shpRect r(std::max(doc_rect.left(), shown.left()), std::max(doc_rect.top(), shown.top()),
                  std::min(doc_rect.right(), shown.right()), std::min(doc_rect.bottom(), shown.bottom()));
  // A few more units: the region being edited is drawn with a margin around it.
  changes_.rects.push_back(grown(zoom_rect(doc_to_view_rect(grown(r, 6))), 2));
}

std::vector<docRegion*> docDocumentView::note_redrawn(const std::vector<shpRect>& invalid) {
  std::vector<docRegion*> redrawn;
  // The selection feedback is taken off and drawn again over all of the image.
  if (doc_->shows_selection_feedback()) {
    changes_.whole = true;
    return redrawn;
  }
  const shpBox v = visible_doc_box();
  const shpRect shown(v.left(), v.top(), v.right(), v.bottom());
  for (const shpRect& i : invalid)
    if (i.overlaps(shown)) note_drawn(i);
  // Each region the invalid areas meet is laid out and drawn again where it is then.
  for (docRegion* r = doc_->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const shpBox b = r->getBox();
    const shpRect box(b.left(), b.top(), b.right(), b.bottom());
    if (!box.overlaps(grown(shown, kPaintMargin)) ||
        std::none_of(invalid.begin(), invalid.end(), [&](const shpRect& i) { return box.overlaps(i); }))
      continue;
    note_drawn(box);
    redrawn.push_back(r);
  }
  return redrawn;
}

void docDocumentView::paint_client_area(const shpRect& window_rect) {
  dspGraphicsContext* gc = client_gc_;
  for_each_image_part(window_rect, [&](const shpRect& part, const shpRect& in_image) {
    gc->dClipBox(in_image);
    const shpRect around = grown(part, kPaintMargin);
    const shpRect area(view_to_doc(unzoom_point(around.UL())), view_to_doc(unzoom_point(around.LR())));
    apply_zoom_mapping(gc);
    gc->dspRectangle(area, doc_->get_background_color());
    restore_mapping(gc);
    paint(gc, &around, nullptr, false);
    gc->dUnclipBox();
  });
  changes_.rects.push_back(window_rect);
}

void docDocumentView::for_each_image_part(const shpRect& window_rect,
                                          const std::function<void(const shpRect&, const shpRect&)>& draw) {
  const auto* image = dynamic_cast<const winGraphicsContext*>(client_gc_);
  const int32_t height = image != nullptr ? image->image_pixels().height : 0;
  if (image_top_ == 0 || height <= 0) {
    draw(window_rect, window_rect);
    return;
  }
  // Window rows 0 .. height - top are image rows top .. height; the rest are image rows 0 .. top.
  const int32_t split = height - image_top_;
  const struct {
    int32_t from, to, shift;
  } parts[] = {{0, split, image_top_}, {split, height, -split}};
  for (const auto& p : parts) {
    const shpRect part(window_rect.left(), std::max(window_rect.top(), p.from), window_rect.right(),
                       std::min(window_rect.bottom(), p.to));
    if (part.top() >= part.bottom()) continue;
    image_shift_ = p.shift;
    draw(part, shpRect(part.left(), part.top() + p.shift, part.right(), part.bottom() + p.shift));
    image_shift_ = 0;
  }
}

void docDocumentView::unturn_image() {
  if (image_top_ == 0) return;
  if (auto* image = dynamic_cast<winGraphicsContext*>(client_gc_)) image->turn_image_rows(image_top_);
  image_top_ = 0;
}

void docDocumentView::settle_scroll() {
  const shpPoint by = offset_ - image_offset_;
  image_offset_ = offset_;
  const shpPoint size = zoom_point(box_.getExtent());
  const shpPoint pixels = zoom_point(by);
  auto* image = dynamic_cast<winGraphicsContext*>(client_gc_);
  // The pixels move only where the move is whole pixels and nothing is drawn over the worksheet
  // by exclusive or (a selection's feedback, a drag's outlines); else all is painted again.
  const bool exact = (by.x * zoom_) % 100 == 0 && (by.y * zoom_) % 100 == 0;
  const bool movable = image != nullptr && exact && mappings_.empty() && std::abs(pixels.x) < size.x &&
                       std::abs(pixels.y) < size.y && !doc_->shows_selection_feedback() && !ole_drag_;
  // Upright at 100 % the image's rows turn round, no pixel moving; other moves move the pixels.
  const int32_t height = image != nullptr ? image->image_pixels().height : 0;
  if (movable && pixels.x == 0 && zoom_ == 100 && height > 0) {
    image_top_ = ((image_top_ + pixels.y) % height + height) % height;
  } else {
    if (movable) unturn_image();
    if (!movable || !image->move_image_pixels(-pixels.x, -pixels.y)) {
      paint_client();
      return;
    }
  }
  changes_.moved -= pixels;
  std::vector<shpRect> uncovered;
  if (pixels.y > 0) uncovered.emplace_back(0, size.y - pixels.y, size.x, size.y);
  if (pixels.y < 0) uncovered.emplace_back(0, 0, size.x, -pixels.y);
  if (pixels.x > 0) uncovered.emplace_back(size.x - pixels.x, 0, size.x, size.y);
  if (pixels.x < 0) uncovered.emplace_back(0, 0, -pixels.x, size.y);
  // The cross stays where it was in the window: its old place and its new one are painted too.
  if (drawn_cross_) uncovered.push_back(grown(zoom_rect(doc_to_view_rect(*drawn_cross_)), 1));
  if (doc_->current_region() == nullptr) uncovered.push_back(grown(zoom_rect(doc_to_view_rect(cross_area())), 1));
  const shpRect window(0, 0, size.x, size.y);
  std::vector<shpRect> painted;
  for (const shpRect& r : uncovered) {
    if (!r.overlaps(window)) continue;
    paint_client_area(r);
    painted.emplace_back(view_to_doc(unzoom_point(r.UL())), view_to_doc(unzoom_point(r.LR())));
  }
  note_drawn_cross();
  // What was asked to be drawn again inside the newly painted part is drawn.
  if (FrameworkDocument* framework = doc_->framework(); framework != nullptr) {
    auto& asked = framework->invalidated();
    asked.erase(std::remove_if(asked.begin(), asked.end(),
                               [&](const FrameworkDocument::Invalidation& i) {
                                 return std::any_of(painted.begin(), painted.end(), [&](const shpRect& p) {
                                   return i.rect.isIn(p);
                                 });
                               }),
                asked.end());
  }
  discard_offscreen_caches();
}
