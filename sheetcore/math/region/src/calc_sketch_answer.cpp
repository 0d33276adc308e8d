// The answer of a sketch: the engine's picture kept for drawing, and the sketch's size text
// following the picture when the sketch asks for the picture's own size.
#include <cstring>
#include <memory>

#include "bitmaps/bitmap_value_extractor.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/sketch_format.h"
#include "sheetmath/tree.h"
#include "values/views.h"

namespace calc_sketch_answer {

// The size a sketch takes when its answer holds no bitmap.
constexpr int kNoPictureSide = 300;

// The picture of an answer: the value half of a pair or united value, else the value itself.
sAnyval* picture_of(sAnyval* value) {
  if (value != nullptr && !is_pseudo_pointer(value) && (value->type == APair || value->type == UnitedValue))
    return reinterpret_cast<sPair*>(value)->_first;
  return value;
}

// A sketch node's size text in a block of the format's size; a sketch without one takes the
// default, which follows the picture.
char* size_text_block(tree* sketch) {
  if (sketch->text != nullptr && sketch->text_capacity >= sketch::FORMAT_BLOCK_SIZE) return sketch->text;
  auto* block = new char[sketch::FORMAT_BLOCK_SIZE]();
  std::strncpy(block, sketch->text != nullptr ? sketch->text : sketch::default_sketch_format(),
               sketch::FORMAT_BLOCK_SIZE - 1);
  delete[] sketch->text;
  sketch->text = block;
  sketch->text_capacity = sketch::FORMAT_BLOCK_SIZE;
  return block;
}

// The size text names the picture's size when the sketch asks for it (the frame bit kept).
void follow_picture_size(tree* sketch, const BitmapValueExtractor& picture, sketch::Grid grid) {
  char* text = size_text_block(sketch);
  sketch::Format old;
  if (!sketch::parse_sketch_format(text, &old, grid) || (old.flags & sketch::SIZE_FROM_PICTURE) == 0) return;
  const bool shown = picture.has_bitmap() && picture.Width() > 0 && picture.Height() > 0;
  sketch::Format fitted;
  fitted.width = shown ? static_cast<int>(picture.Width()) : kNoPictureSide;
  fitted.height = shown ? static_cast<int>(picture.Height()) : kNoPictureSide;
  fitted.mag_x = fitted.mag_y = fitted.center_x = fitted.center_y = 0;
  fitted.flags = sketch::SIZE_FROM_PICTURE | (old.flags & sketch::FRAMED);
  sketch::write_sketch_format(text, sketch::FORMAT_BLOCK_SIZE, fitted, grid);
}

}  // namespace calc_sketch_answer

void eqRegion::take_sketch_answer(sAnyval* value, tree* sketch) {
  using namespace calc_sketch_answer;
  answer_picture_.reset();
  answer_picture_ = std::make_unique<BitmapValueExtractor>(doc_ != nullptr ? doc_->collector() : nullptr,
                                                           picture_of(value));
  or_status(DISPLAY_CHANGED);
  sketch->set_value(nullptr);
  const shpPoint grid = doc_ != nullptr ? doc_->grid() : shpPoint{1, 1};
  follow_picture_size(sketch, *answer_picture_, sketch::Grid{grid.x, grid.y});
  drop_cached_picture();
  invalidate_self(0);
}

ts_dibitmap* eqRegion::sketch_picture() const {
  return answer_picture_ != nullptr && answer_picture_->has_bitmap() && answer_picture_->Width() > 0
             ? answer_picture_.get()
             : nullptr;
}
