// A picture node of the display tree (pictures inside imported rich text): a copy of a bitmap
// in a box centred on the baseline.
#pragma once

#include <memory>

#include "sheetcore/display_tree.h"

class ts_dibitmap;

class DisplayableBitmap : public docDisplayableObject {
 public:
  // The bitmap is copied, not kept; without one (or an empty one) the node draws nothing.
  explicit DisplayableBitmap(const ts_dibitmap* bitmap);
  ~DisplayableBitmap() override;
  void pack(dspIC*, shpBox) override {}
  void pack(dspIC*) override {}
  void show(dspGraphicsContext* gc) override;
  const char* getType() const override { return "DisplayableBitmap"; }
  const ts_dibitmap* picture() const { return picture_.get(); }

 private:
  std::unique_ptr<ts_dibitmap> picture_;
};

// A deep copy of the bitmap's block; null for an empty bitmap.
std::unique_ptr<ts_dibitmap> copy_dibitmap(const ts_dibitmap& bitmap);
