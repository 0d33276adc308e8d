// Regions far from every view of the worksheet let go of what they keep of their drawing for the
// screen. An equation's picture is an image of its own: a long worksheet paged through would
// otherwise keep one for every equation it showed. A region that comes back is drawn anew by the
// paint that shows it.
#include <algorithm>
#include <utility>
#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/document_view.h"

shpRect docDocumentView::kept_drawing_area() const {
  const shpBox v = visible_doc_box();
  const int32_t w = v.right() - v.left(), h = v.bottom() - v.top();
  return {v.left() - w, v.top() - h, v.right() + w, v.bottom() + h};
}

void docDocumentView::discard_offscreen_caches() {
  // What another view of the document shows nearby keeps its drawing too.
  std::vector<shpRect> kept{kept_drawing_area()};
  for (ViewOfDocument* other : doc_->views())
    if (const auto* view = dynamic_cast<const docDocumentView*>(other); view != nullptr && view != this)
      kept.push_back(view->kept_drawing_area());
  const std::optional<shpRect> before = std::exchange(kept_area_, kept.front());
  for (docRegion* r = doc_->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    const shpBox b = r->getBox();
    const shpRect box(b.left(), b.top(), b.right(), b.bottom());
    if (std::any_of(kept.begin(), kept.end(), [&](const shpRect& k) { return box.overlaps(k); })) continue;
    r->forget_drawing();
    // It was near the view before this move: what it kept goes now.
    if (before && box.overlaps(*before)) drawings_dropped_ = true;
  }
}
