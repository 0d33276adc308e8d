#include "bitmaps/bitmap_value_extractor.h"

#include "collector/garbage_collector.h"
#include "fileexchange/picture_handles.h"
#include "values/records.h"

BitmapValueExtractor::BitmapValueExtractor(IGarbageCollector* collector, sAnyval* value) {
  if (value != nullptr && value->type == tGlobalHandle) {
    const auto* h = reinterpret_cast<const sGlobalHandle*>(value);
    if (h->subtype == static_cast<int32_t>(fileexchange::PictureKind::bitmap)) {
      has_bitmap_ = true;
      handle_ = h->handle;
      // The table owns the block; the bitmap shows a checked copy of it.
      if (auto block = fileexchange::find_picture(value)) attach(block->bitmap);
    }
  }
  if (collector == nullptr) return;
  collector_ = collector;
  collector_->AddRef();
  if (FAILED(collector_->AllocHandle(&cell_)) || cell_ == nullptr) {
    cell_ = nullptr;
    return;
  }
  *cell_ = value;
}

BitmapValueExtractor::~BitmapValueExtractor() {
  if (collector_ == nullptr) return;
  if (cell_ != nullptr) collector_->RemoveHandle(cell_);
  collector_->Release();
}
