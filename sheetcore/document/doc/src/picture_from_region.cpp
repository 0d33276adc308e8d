#include <algorithm>
#include <cstdint>
#include <memory>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "display/display_format.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/document_picture.h"
#include "sheetcore/picture_regions.h"

namespace {

// The context draws with the worksheet's display format while the scope lives.
class RegionPictureFormat {
 public:
  RegionPictureFormat(dspGraphicsContext* gc, const docRegion& region) : gc_(gc) {
    if (region.document() == nullptr) return;
    format_ = region.document()->make_display_format();
    gc_->set_display_format(&format_, false);
  }
  ~RegionPictureFormat() { gc_->set_display_format(nullptr, false); }
  RegionPictureFormat(const RegionPictureFormat&) = delete;
  RegionPictureFormat& operator=(const RegionPictureFormat&) = delete;

 private:
  dspGraphicsContext* gc_;
  DisplayFormat format_;
};

// Room beside the box for what a region draws past it: a picture context spaces some parts
// (units after their numbers) as printers do, wider than the screen the box was laid out on.
int room_beside(int w, int h) {
  const uint64_t wanted = uint64_t{static_cast<uint32_t>(w)} + static_cast<uint32_t>(w) / 2 + 64;
  const uint64_t fits = kBmpPixelLimit / static_cast<uint32_t>(h);
  return static_cast<int>(std::min(wanted, fits) - static_cast<uint32_t>(w));
}

// The width of the drawing: the box's, or up to the column after the rightmost ink.
int drawn_width(const winGraphicsContext& gc, int w, int room, int h) {
  for (int x = w + room - 1; x >= w; --x)
    for (int y = 0; y < h; ++y)
      if (gc.device_pixel(x, y) != 0xFFFFFFu) return x + 2 <= w + room ? x + 2 : w + room;
  return w;
}

}  // namespace

std::unique_ptr<BitmapRegion> MakePictureRegionFromRegion(docRegion* region) {
  if (region == nullptr) return nullptr;
  // A region no drawing laid out yet (read from a generation that stores no sizes, and shown
  // in no window) is laid out first, as a drawing lays it out.
  if (region->getBox().width() <= 0 || region->getBox().height() <= 0)
    if (std::unique_ptr<dspGraphicsContext> screen(winGraphicsContext::CreateScreenMemoryGC()); screen) {
      const RegionPictureFormat format(screen.get(), *region);
      region->pack(screen.get());
    }
  const shpBox box = region->getBox();
  const int h = box.height();
  if (box.width() <= 0 || h <= 0 || uint64_t{static_cast<uint32_t>(box.width())} * static_cast<uint32_t>(h) > kBmpPixelLimit)
    return nullptr;
  // A picture is drawn at its box (its fill reaches a pixel or two past the box's edge).
  const bool is_picture = dynamic_cast<BitmapRegion*>(region) != nullptr;
  const int room = is_picture ? 0 : room_beside(box.width(), h);
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(box.width() + room, h));
  if (!gc || !gc->has_device()) return nullptr;
  {
    // A region draws in its own coordinates: its top-left corner at the origin.
    RegionPictureFormat format(gc.get(), *region);
    gc->dspRectangle(shpRect(0, 0, box.width() + room, h), tsryRGBcolor(255, 255, 255));
    region->show(gc.get());
  }
  const int w = drawn_width(*gc, box.width(), room, h);
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->create24(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) return nullptr;
  // Bitmap rows run bottom-up.
  bitmap->LockBitmap();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->SetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(h - 1 - y), gc->device_pixel(x, y));
  bitmap->UnlockBitmap();
  auto picture = std::make_unique<BitmapRegion>();
  picture->Init(std::move(bitmap), nullptr, 0);
  picture->setBox(box);
  return picture;
}
