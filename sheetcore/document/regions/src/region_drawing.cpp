#include "draw/graphics_context.h"
#include "sheetcore/region.h"

shpBox docRegion::getWindowBox() {
  shpBox b = getBox();
  return shpBox(b.left() - margin, b.top() - margin, b.right() + margin, b.bottom() + margin, b.alignPtX(),
                b.alignPtY());
}

shpRect docRegion::GetSizeHandleBox(int kind) {
  const shpBox w = getWindowBox();
  const shpRect own(-margin, -margin, w.width() - margin, w.height() - margin);
  return own.GetSizeHandle(kind, margin);
}

int docRegion::HitTest(const shpPoint& point) {
  const shpBox b = getBox();
  const shpPoint p{point.x - b.left(), point.y - b.top()};
  const auto inside = [&](const shpRect& r) {
    return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
  };
  const int s = allowable_stretches() & 0xfff;
  if ((s == 4 || s == 256) && inside(GetSizeHandleBox(HANDLE_BOTTOM_RIGHT))) return HIT_CORNER;
  if ((s == 4 || s == 1) && inside(GetSizeHandleBox(HANDLE_BOTTOM))) return HIT_BOTTOM;
  if ((s == 4 || s == 2) && inside(GetSizeHandleBox(HANDLE_RIGHT))) return HIT_RIGHT;
  if (inside(shpRect(0, 0, b.width(), b.height()))) return HIT_INSIDE;
  return HIT_OUTSIDE;
}

void docRegion::getSolidSelectionBorderRects(shpRect& top, shpRect& left, shpRect& right, shpRect& bottom) {
  const shpBox b = getBox();
  const int m = margin;
  const int L = -m, T = -m, R = b.width() + m, B = b.height() + m;
  top = shpRect(L + 1, T + 1, R - 1, T + m);
  left = shpRect(L + 1, T + 1, L + m - 1, B - 1);
  bottom = shpRect(L + 1, B - m + 1, R - 1, B);
  right = shpRect(R - m + 1, T + 1, R, B - 1);
}

tsryRGBcolor docRegion::get_background_color(const tsryRGBcolor* highlight,
                                             const tsryRGBcolor* region_background) const {
  if ((flags_ & RF_HIGHLIGHT) != 0) {
    if (local_background_color_) return *local_background_color_;
    if (highlight != nullptr) return *highlight;
  } else if (region_background != nullptr) {
    return *region_background;
  }
  return tsryRGBcolor(255, 255, 255);
}

void docRegion::show_border(dspGraphicsContext* gc) {
  if (gc == nullptr || GetFlag(0x400) == 0) return;
  const shpBox b = getBox();
  const int R = b.width(), B = b.height(), w = border_width;
  const tsryRGBcolor black(0, 0, 0);
  gc->dspRectangle(shpRect(1, 1, R - 1, w - 1), black);
  gc->dspRectangle(shpRect(1, 1, w - 1, B - 1), black);
  gc->dspRectangle(shpRect(1, B - w + 2, R - 1, B), black);
  gc->dspRectangle(shpRect(R - w + 2, 1, R, B - 1), black);
}

void docRegion::showSelectionHandles(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const int s = allowable_stretches() & 0xfff;
  const int set = s == 4 ? 7 : s == 256 ? 260 : s;
  const shpBox w = getWindowBox();
  gc->dspSizeHandles(shpRect(-margin, -margin, w.width() - margin, w.height() - margin), set, margin - 1, 1);
}

void docRegion::showSolidSelectionBorder(dspGraphicsContext* gc, int with_handles) {
  if (gc == nullptr || gc->dspIsPrinter()) return;
  shpRect bars[4];
  getSolidSelectionBorderRects(bars[0], bars[1], bars[2], bars[3]);
  const tsryRGBcolor fill = get_background_color(nullptr, nullptr);
  for (const shpRect& r : bars) gc->dspRectangle(r, fill);
  if (with_handles == 0) return;
  const shpBox w = getWindowBox();
  gc->dspBox(shpRect(-margin, -margin, w.width() - margin, w.height() - margin), 0);
  showSelectionHandles(gc);
}

void docRegion::DrawAnchorPointForViewMode(dspGraphicsContext* gc, bool document_shows_anchors) {
  if (gc == nullptr || !document_shows_anchors || gc->dspIsPrinterOrPreview()) return;
  const shpBox b = getBox();
  const int y = b.alignPtY() - b.top();
  gc->dspSetPixel(0, y);
  gc->dspSetPixel(0, y - 1);
  gc->dspSetPixel(-1, y - 1);
  gc->dspSetPixel(-1, y);
}
