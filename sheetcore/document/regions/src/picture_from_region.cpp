#include <memory>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "display/display_format.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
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

}  // namespace

std::unique_ptr<BitmapRegion> MakePictureRegionFromRegion(docRegion* region) {
  if (region == nullptr) return nullptr;
  const shpBox box = region->getBox();
  const int w = box.width(), h = box.height();
  if (w <= 0 || h <= 0 || uint64_t{static_cast<uint32_t>(w)} * static_cast<uint32_t>(h) > kBmpPixelLimit)
    return nullptr;
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->create24(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) return nullptr;
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(w, h));
  if (!gc || !gc->has_device()) return nullptr;
  {
    // A region draws in its own coordinates: its top-left corner at the origin.
    RegionPictureFormat format(gc.get(), *region);
    gc->dspRectangle(shpRect(0, 0, w, h), tsryRGBcolor(255, 255, 255));
    region->show(gc.get());
  }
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
