// The bitmap an engine value carries: a bitmap handle value (a global handle of subtype 1)
// names a packed bitmap in the picture handle table. The extractor shows a copy of that bitmap
// and keeps the value alive in a root cell of the collector while it lives.
#pragma once

#include <cstdint>

#include "bitmaps/dibitmap.h"

struct IGarbageCollector;
struct sAnyval;

class BitmapValueExtractor : public ts_dibitmap {
 public:
  // Without a collector the value is not kept; the bitmap is empty for any other value, a
  // handle that names no live picture or one whose block does not check.
  BitmapValueExtractor(IGarbageCollector* collector, sAnyval* value);
  ~BitmapValueExtractor();
  BitmapValueExtractor(const BitmapValueExtractor&) = delete;
  BitmapValueExtractor& operator=(const BitmapValueExtractor&) = delete;

  // The value is a bitmap handle value.
  bool has_bitmap() const { return has_bitmap_; }
  // Its handle number; 0 without one.
  int32_t bitmap_handle() const { return handle_; }
  // The value kept alive (null without a collector).
  sAnyval* value() const { return cell_ != nullptr ? *cell_ : nullptr; }

 private:
  IGarbageCollector* collector_ = nullptr;
  sAnyval** cell_ = nullptr;
  bool has_bitmap_ = false;
  int32_t handle_ = 0;
};
