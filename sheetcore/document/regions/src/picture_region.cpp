#include <algorithm>
#include <cstdlib>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw/graphics_context.h"
#include "draw/units.h"
#include "sheetcore/picture_regions.h"

namespace {

constexpr int kScreenDpi = 96;
constexpr int PS_SOLID_PEN = 0;

int odd(int width) { return width % 2 == 0 ? width + 1 : width; }

}  // namespace

shpPoint PictureRegion::margins() const {
  if (border_shown()) return {grid_.h, grid_.v};
  return {1, 1};
}

void PictureRegion::pack(dspIC*) {
  const shpBox b = getBox();
  const shpPoint size = Extent();
  const shpPoint m = margins();
  setBox(shpBox(b.left(), b.top(), b.left() + size.x + 2 * m.x, b.top() + size.y + 2 * m.y, b.alignPtX(),
                b.alignPtY()));
}

void PictureRegion::pack(dspIC*, shpBox box) {
  setBox(box);
  const shpPoint m = margins();
  Extent(shpPoint{std::max(0, box.width() - 2 * m.x), std::max(0, box.height() - 2 * m.y)});
}

void PictureRegion::ResetSize() {
  invalidate_window_rect(1);
  Extent(ImageExtent());
}

void PictureRegion::ShowBorder(int on) {
  const int want = on ? 1 : 0;
  if (border_shown() == want) return;
  docRegion::ShowBorder(want);
  const shpBox b = getBox();
  const int gx = 2 * grid_.h - 2, gy = 2 * grid_.v - 2;
  const int w = want ? b.width() + gx : b.width() - gx;
  const int h = want ? b.height() + gy : b.height() - gy;
  invalidate_rect(shpRect(0, 0, std::max(0, w), std::max(0, h)), 1);
}

void PictureRegion::resize(const shpBox& box) {
  invalidate_window_rect(1);
  const shpBox now = getBox();
  shpPoint size = Extent();
  size.x += box.right() - now.right();
  size.y += box.bottom() - now.bottom();
  size.x = std::max(size.x, 0);
  size.y = std::max(size.y, 0);
  const shpPoint natural = ImageExtent();
  if (std::abs(size.x - natural.x) < grid_.h && std::abs(size.y - natural.y) < grid_.v) size = natural;
  Extent(size);
  pack(static_cast<dspIC*>(nullptr));
  invalidate_window_rect(1);
}

int PictureRegion::key(int code) {
  if (code != kPictureKeyBackspace && code != kPictureKeyDelete) return 0;
  invalidate_window_rect(1);
  SetFlag(kRegionEmptyFlag, kRegionEmptyFlag);
  return 1;
}

int PictureRegion::enter(int x, int y, int mode) {
  const int r = docRegion::enter(x, y, mode);
  active = 1;
  invalidate_window_rect(1);
  return r;
}

void PictureRegion::leave() {
  invalidate_window_rect(1);
  docRegion::leave();
  active = 0;
}

void PictureRegion::show(dspGraphicsContext* gc) {
  if (gc == nullptr) return;
  const shpBox b = getBox();
  const int W = b.width(), H = b.height();
  if (fast_drawing_ && is_expensive_to_draw()) {
    gc->big_region_indicator(shpRect(0, 0, W, H));
    return;
  }
  const bool border = border_shown() != 0;
  const int pen_width = odd(border ? std::max(grid_.h, grid_.v) : 3);
  const tsryRGBcolor background = get_background_color(nullptr, nullptr);
  const int p = pen_width / 2;
  const shpRect frame(p, p, W - p, H - p);
  if (gc->IsMetafileGC()) gc->dspRectangle(frame, background);
  if (std::unique_ptr<tsPen> pen{gc->create_pen(PS_SOLID_PEN, pen_width, background)}) {
    tsPen* previous = gc->dspSelectPen(pen.get());
    gc->dspBox(frame, 0);
    gc->dspSelectPen(previous);
  }
  const shpPoint m = margins();
  show_image(m, gc);
  if (border) {
    if (std::unique_ptr<tsPen> pen{gc->create_pen(PS_SOLID_PEN, 1, equation_color_)}) {
      tsPen* previous = gc->dspSelectPen(pen.get());
      gc->dspBox(shpRect(1, 1, W - 1, H - 1), 0);
      gc->dspSelectPen(previous);
    }
  }
}

BitmapRegion::BitmapRegion() = default;
BitmapRegion::~BitmapRegion() = default;

void BitmapRegion::Init(std::unique_ptr<ts_dibitmap> bitmap, const shpBox* box, int border) {
  AttachBitmap(std::move(bitmap));
  ShowBorder(border);
  if (bitmap_ && box != nullptr) Extent(shpPoint{box->width(), box->height()});
}

void BitmapRegion::AttachBitmap(std::unique_ptr<ts_dibitmap> bitmap) {
  bitmap_ = std::move(bitmap);
  if (bitmap_ && !bitmap_->IsValid()) bitmap_.reset();
  shown_ = bitmap_ ? bitmap_->Extents() : shpPoint{};
  SetFlag(bitmap_ ? 0u : kRegionEmptyFlag, kRegionEmptyFlag);
}

std::unique_ptr<ts_dibitmap> BitmapRegion::DetachBitmap() {
  SetFlag(kRegionEmptyFlag, kRegionEmptyFlag);
  shown_ = {};
  return std::move(bitmap_);
}

void BitmapRegion::show_image(const shpPoint& origin, dspGraphicsContext* gc) {
  if (bitmap_) gc->draw_dibitmap(origin.x, origin.y, bitmap_.get());
}

shpPoint BitmapRegion::ImageExtent() const { return bitmap_ ? bitmap_->Extents() : shpPoint{}; }

void BitmapRegion::Extent(const shpPoint& size) {
  if (bitmap_) shown_ = size;
}

shpPoint BitmapRegion::Extent() const { return shown_; }

int BitmapRegion::is_expensive_to_draw() const {
  const int64_t area = int64_t{shown_.x} * shown_.y;
  const int depth = bitmap_ ? bitmap_->header().biBitCount : 0;
  if (area <= 160000 && (screen_bits_ >= depth || area <= 60000)) return 0;
  return 1;
}

ts_pal* BitmapRegion::get_palette() const { return bitmap_ ? bitmap_->palette() : nullptr; }

MetafileRegion::MetafileRegion() = default;
MetafileRegion::~MetafileRegion() = default;

void MetafileRegion::set_metafile(std::unique_ptr<ts_metafile> metafile, const shpRect* rect, int border) {
  metafile_ = std::move(metafile);
  SetFlag(metafile_ ? 0u : kRegionEmptyFlag, kRegionEmptyFlag);
  ShowBorder(border);
  Extent(rect != nullptr ? shpPoint{rect->width(), rect->height()} : ImageExtent());
}

void MetafileRegion::show_image(const shpPoint& origin, dspGraphicsContext* gc) {
  if (metafile_) gc->play_metafile(metafile_.get(), origin.x, origin.y, extent_width_, extent_height_);
}

shpPoint MetafileRegion::ImageExtent() const {
  if (!metafile_) return {};
  int32_t mode = metafile_->map_mode();
  if (mode == MM_ISOTROPIC || mode == MM_ANISOTROPIC) mode = MM_HIMETRIC;
  DEVPOINT pt{metafile_->width(), metafile_->height()};
  if (!logical_to_device(mode, kScreenDpi, kScreenDpi, &pt, 1)) return {};
  return {std::abs(pt.x), std::abs(pt.y)};
}

ts_pal* MetafileRegion::get_palette() const { return metafile_ ? metafile_->palette() : nullptr; }
