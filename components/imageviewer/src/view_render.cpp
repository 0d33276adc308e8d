#include "imageviewer/view_render.h"

#include <algorithm>
#include <cmath>

namespace imageviewer {

namespace {

void invert_box(Raster& r, int left, int top, int width, int height) {
  const int x0 = std::max(left, 0), y0 = std::max(top, 0);
  const int x1 = std::min(left + width, r.width), y1 = std::min(top + height, r.height);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Colour& c = r.pixels[static_cast<size_t>(y) * static_cast<size_t>(r.width) + static_cast<size_t>(x)];
      c ^= 0xFFFFFF;
    }
}

void draw_feedback(const ImageView& view, Raster& r) {
  const ViewState& st = view.state();
  const Picture& pic = view.displayed();
  const int w_img = pic.width(), h_img = pic.height();
  const double s = st.fit_mode() ? static_cast<double>(r.height) / h_img : st.zoom_factor;
  const int w = std::max(1, static_cast<int>(std::floor(s + 0.5)));
  const Selection& sel = st.selection;
  auto client = [&](int x, int y) { return view.image_to_client({x, y}, r.width, r.height); };
  switch (st.mouse_action) {
    case kToolPoint:
      if (sel.left >= 0 && sel.top >= 0) {
        const Point p = client(sel.left, sel.top);
        invert_box(r, p.x, p.y, w, w);
        invert_box(r, p.x - 6 * w, p.y, 5 * w, w);
        invert_box(r, p.x + 2 * w, p.y, 5 * w, w);
        invert_box(r, p.x, p.y - 6 * w, w, 5 * w);
        invert_box(r, p.x, p.y + 2 * w, w, 5 * w);
      }
      break;
    case kToolRectangle:
      if (sel.left >= 0 && sel.top >= 0) {
        Point a = client(sel.left, sel.top), b = client(sel.right, sel.bottom);
        if (a.x > b.x) std::swap(a.x, b.x);
        if (a.y > b.y) std::swap(a.y, b.y);
        invert_box(r, a.x, a.y, b.x - a.x, w);
        invert_box(r, b.x, a.y, w, b.y - a.y);
        if (b.y != a.y) invert_box(r, a.x, b.y, b.x + w - a.x, w);
        if (a.x != b.x) invert_box(r, a.x, a.y + w, w, b.y - a.y - w);
      }
      break;
    case kToolRow:
      if (sel.top >= 0 && sel.top < h_img) {
        const Point a = client(0, sel.top), b = client(w_img - 1, sel.top);
        invert_box(r, std::min(a.x, b.x), a.y, std::abs(b.x - a.x) + w, w);
      }
      break;
    case kToolColumn:
      if (sel.left >= 0 && sel.left < w_img) {
        const Point a = client(sel.left, 0), b = client(sel.left, h_img - 1);
        invert_box(r, a.x, std::min(a.y, b.y), w, std::abs(b.y - a.y) + w);
      }
      break;
    default:
      break;
  }
}

}  // namespace

Raster render_view(const ImageView& view, int cx, int cy, Colour background, bool feedback) {
  Raster r;
  r.width = std::max(cx, 0);
  r.height = std::max(cy, 0);
  r.pixels.assign(static_cast<size_t>(r.width) * static_cast<size_t>(r.height), background);
  const Picture& pic = view.displayed();
  if (pic.empty() || r.pixels.empty()) return r;
  const ViewState& st = view.state();
  const int w = pic.width(), h = pic.height();
  for (int py = 0; py < r.height; ++py)
    for (int px = 0; px < r.width; ++px) {
      double fx = 0, fy = 0;
      if (st.fit_mode()) {
        fx = (px + 0.5) * w / r.width;
        fy = (py + 0.5) * h / r.height;
      } else {
        if (st.zoom_factor <= 0) continue;
        fx = (px - st.pan_x + 0.5) / st.zoom_factor;
        fy = (py - st.pan_y + 0.5) / st.zoom_factor;
      }
      if (fx < 0 || fy < 0 || fx >= w || fy >= h) continue;
      int x = static_cast<int>(fx), y = static_cast<int>(fy);
      if (st.flip_horiz) x = w - 1 - x;
      if (st.flip_vert) y = h - 1 - y;
      r.pixels[static_cast<size_t>(py) * static_cast<size_t>(r.width) + static_cast<size_t>(px)] = pic.colour(x, y);
    }
  if (feedback) draw_feedback(view, r);
  return r;
}

}  // namespace imageviewer
