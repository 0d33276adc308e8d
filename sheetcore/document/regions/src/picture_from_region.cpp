#include <memory>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "display/display_format.h"
#include "qtdraw/qt_context.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"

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
  // The region draws at its place on the worksheet, with the worksheet's display format.
  gc->dspSetWindowOrg(box.left(), box.top());
  DisplayFormat format;
  if (region->document() != nullptr) {
    format = region->document()->make_display_format();
    gc->set_display_format(&format, false);
  }
  gc->dspRectangle(shpRect(box.left(), box.top(), box.right(), box.bottom()), tsryRGBcolor(255, 255, 255));
  region->show(gc.get());
  gc->set_display_format(nullptr, false);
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
