#include "sheetcore/rect_region.h"

#include <algorithm>

namespace {

bool is_empty(const shpRect& r) { return r.right() <= r.left() || r.bottom() <= r.top(); }

shpRect meet(const shpRect& a, const shpRect& b) {
  return {std::max(a.left(), b.left()), std::max(a.top(), b.top()), std::min(a.right(), b.right()),
          std::min(a.bottom(), b.bottom())};
}

// The pieces of a outside b: up to four bands.
void cut(const shpRect& a, const shpRect& b, std::vector<shpRect>& out) {
  const shpRect m = meet(a, b);
  if (is_empty(m)) {
    out.push_back(a);
    return;
  }
  const shpRect pieces[] = {
      {a.left(), a.top(), a.right(), m.top()},
      {a.left(), m.bottom(), a.right(), a.bottom()},
      {a.left(), m.top(), m.left(), m.bottom()},
      {m.right(), m.top(), a.right(), m.bottom()},
  };
  for (const shpRect& p : pieces)
    if (!is_empty(p)) out.push_back(p);
}

}  // namespace

void RectRegion::add(const shpRect& r) {
  if (is_empty(r)) return;
  std::vector<shpRect> fresh{r};
  for (const shpRect& have : rects_) {
    std::vector<shpRect> next;
    for (const shpRect& f : fresh) cut(f, have, next);
    fresh.swap(next);
  }
  rects_.insert(rects_.end(), fresh.begin(), fresh.end());
}

void RectRegion::subtract(const shpRect& r) {
  if (is_empty(r)) return;
  std::vector<shpRect> next;
  for (const shpRect& have : rects_) cut(have, r, next);
  rects_.swap(next);
}

bool RectRegion::intersects(const shpRect& r) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const shpRect& have) { return !is_empty(meet(have, r)); });
}

RectRegion RectRegion::intersection(const shpRect& r) const {
  RectRegion out;
  for (const shpRect& have : rects_) {
    const shpRect m = meet(have, r);
    if (!is_empty(m)) out.rects_.push_back(m);
  }
  return out;
}
