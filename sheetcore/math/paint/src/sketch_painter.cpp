// SKETCH nodes: the engine's picture (a bitmap or a metafile) with an optional frame, or the
// empty framed area while there is no picture.
#include <cstdint>

#include "bitmaps/dibitmap.h"
#include "display/display_format.h"
#include "paint_support.h"
#include "painters.h"
#include "sheetmath/paint_region.h"
#include "sheetmath/sketch_format.h"
#include "sheetmath/tree.h"

namespace paint {

namespace {

int32_t clamped(long long v) {
  return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
}

// The frame around a picture of (w, h) at (x, y), its inside filled with the background.
// Sizes come from format texts: the corners are clamped to the coordinate range.
void draw_frame(dspGraphicsContext* gc, int32_t x, int32_t y, int w, int h, sketch::Grid g) {
  const long long right = static_cast<long long>(x) + w + 2LL * g.gx;
  const long long bottom = static_cast<long long>(y) + h + 2LL * g.gy;
  gc->dspBox(x, y, clamped(right + 2), clamped(bottom + 2), 0);
  const DisplayFormat* f = gc->get_display_format();
  const tsryRGBcolor background = f ? f->background_color : tsryRGBcolor(255, 255, 255);
  gc->dspRectangle(shpRect(clamped(x + 2LL), clamped(y + 2LL), clamped(right), clamped(bottom)), background);
}

void draw_sketch_picture(dspGraphicsContext* gc, PaintRegion& region, const char* text, int32_t x, int32_t y) {
  const sketch::Grid g{region.grid_x(), region.grid_y()};
  const bool framed = sketch::sketch_has_border(text);
  if (ts_dibitmap* bitmap = region.sketch_bitmap()) {
    if (framed) {
      draw_frame(gc, x, y, static_cast<int>(bitmap->Width()), static_cast<int>(bitmap->Height()), g);
      x += g.gx + 1;
      y += g.gy + 1;
    }
    gc->draw_dibitmap(x, y, bitmap);
    return;
  }
  tsry_metafile* metafile = region.sketch_metafile();
  if (!metafile) return;
  int w = 0, h = 0;
  sketch::sketch_format_size(text, &w, &h, g);
  if (framed) {
    draw_frame(gc, x, y, w, h, g);
    x += g.gx + 1;
    y += g.gy + 1;
  }
  gc->play_metafile(metafile, x, y, w, h);
}

}  // namespace

void draw_sketch(dspGraphicsContext* gc, PaintRegion& region, tree* node) {
  const int32_t x = node->box.left(), y = node->box.top();
  if (region.sketch_bitmap() || region.sketch_metafile()) {
    try {
      draw_sketch_picture(gc, region, node->text, x, y);
    } catch (...) {
      // A picture that cannot be drawn leaves the region drawing on.
    }
    return;
  }
  if (!node->text || !sketch::sketch_has_border(node->text)) return;
  const sketch::Grid g{region.grid_x(), region.grid_y()};
  int w = 0, h = 0;
  sketch::sketch_format_size(node->text, &w, &h, g);
  draw_frame(gc, x, y, w, h, g);
}

}  // namespace paint
