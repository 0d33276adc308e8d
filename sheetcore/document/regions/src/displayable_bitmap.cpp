#include "sheetcore/displayable_bitmap.h"

#include "bitmaps/dibitmap.h"
#include "draw/graphics_context.h"

std::unique_ptr<ts_dibitmap> copy_dibitmap(const ts_dibitmap& bitmap) {
  if (!bitmap.IsValid()) return nullptr;
  auto copy = std::make_unique<ts_dibitmap>();
  if (!copy->attach(bitmap.block())) return nullptr;
  return copy;
}

DisplayableBitmap::DisplayableBitmap(const ts_dibitmap* bitmap) {
  if (bitmap == nullptr) return;
  picture_ = copy_dibitmap(*bitmap);
  if (!picture_) return;
  const int32_t w = static_cast<int32_t>(picture_->Width()), h = static_cast<int32_t>(picture_->Height());
  setBox(shpBox(0, -(h / 2), w, h - h / 2, 0, 0));
}

DisplayableBitmap::~DisplayableBitmap() = default;

void DisplayableBitmap::show(dspGraphicsContext* gc) {
  if (gc == nullptr || !picture_ || gc->dspIsPrinter()) return;
  const shpBox b = getBox();
  gc->draw_dibitmap(b.left(), b.top(), picture_.get());
}
