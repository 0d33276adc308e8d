#include "sheetmath/equation_walks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

#include "calc_region_marks.h"
#include "display/display_format.h"
#include "draw/graphics_context.h"
#include "qtdraw/qt_context.h"
#include "region_hosts.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/handbook_annotations.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/layout.h"
#include "sheetmath/node_painter.h"
#include "sheetmath/region_drawing.h"
#include "sheetmath/tree.h"

namespace {

// The region's entered state in the context's format while the region is laid out or drawn:
// what the walks show only while an equation is edited (placeholders, spread products) follows it.
class EnteredStateScope {
 public:
  EnteredStateScope(dspIC* ic, const eqRegion& region) : format_(ic != nullptr ? ic->get_display_format() : nullptr) {
    if (format_ == nullptr) return;
    saved_ = format_->cursor_flag;
    format_->cursor_flag = region.active != 0 ? 1 : 0;
  }
  ~EnteredStateScope() {
    if (format_ != nullptr) format_->cursor_flag = saved_;
  }
  EnteredStateScope(const EnteredStateScope&) = delete;
  EnteredStateScope& operator=(const EnteredStateScope&) = delete;

 private:
  DisplayFormat* format_;
  int32_t saved_ = 0;
};

// A region the user added to an e-book draws in the annotation colour while it draws.
class AnnotationColorScope {
 public:
  AnnotationColorScope(dspIC* ic, const eqRegion& region) {
    const std::optional<tsryRGBcolor> colour = annotation_color_for(region);
    format_ = colour && ic != nullptr ? ic->get_display_format() : nullptr;
    if (format_ == nullptr) return;
    for (int i = 0; i < 3; ++i) saved_[i] = format_->equation_color[i];
    format_->equation_color[0] = colour->red();
    format_->equation_color[1] = colour->green();
    format_->equation_color[2] = colour->blue();
  }
  ~AnnotationColorScope() {
    if (format_ == nullptr) return;
    for (int i = 0; i < 3; ++i) format_->equation_color[i] = saved_[i];
  }
  AnnotationColorScope(const AnnotationColorScope&) = delete;
  AnnotationColorScope& operator=(const AnnotationColorScope&) = delete;

 private:
  DisplayFormat* format_ = nullptr;
  uint8_t saved_[3] = {};
};

// Lays the tree out, gives the region the tree's size at its left edge and baseline and places
// the boxes in the region's own coordinates (top-left corner at the origin).
bool lay_out_region(eqRegion& region, dspIC* ic) {
  tree* root = region.get_eqn();
  if (ic == nullptr || root == nullptr) return false;
  // A component's placeholders follow its item's numbers of inputs and outputs first.
  if (tree* top = region.topNode(); top != nullptr && top->kind() == nk::LOOMWORK) {
    EqComponentEdits edits(region);
    update_component_ports(top, &edits);
  }
  EqLayoutHost host(region);
  EnteredStateScope entered(ic, region);
  try {
    layout_equation(ic, host, root);
  } catch (const LayoutTooDeep& e) {
    region.HandleError(e.what());
    try {
      layout_equation(ic, host, root);
    } catch (...) {
    }
  } catch (...) {
  }
  // Sums in 64 bits, saturated: the tree's size and the stored place may both be large.
  const shpBox bounds = region.get_ebound();
  const shpBox old = region.getBox();
  const int32_t ascent = saturated_int32(int64_t{bounds.alignPtY()} - bounds.top());
  const int32_t top = saturated_int32(int64_t{old.alignPtY()} - ascent);
  int64_t right = int64_t{old.left()} + bounds.right() - bounds.left();
  place_boxes(root, ascent, &host);
  if (region.should_optimize()) {
    const int32_t room = ic->CharPixelsWide() * 3 / 2;
    root->box.right_inc(room);
    right += room;
  }
  const int64_t bottom = int64_t{top} + bounds.bottom() - bounds.top();
  if (right - old.left() != int64_t{old.right()} - old.left() || bottom - top != int64_t{old.bottom()} - old.top())
    region.drop_cached_picture();
  region.setBox(shpBox(old.left(), top, saturated_int32(right), saturated_int32(bottom), old.alignPtX(), old.alignPtY()));
  return true;
}

// The tree, then the editing cursor of the region being edited on a screen context.
void draw_region(eqRegion& region, dspGraphicsContext* gc) {
  EnteredStateScope entered(gc, region);
  const AnnotationColorScope annotation(gc, region);
  region.eqndn(gc, region.get_eqn());
  calc_region_marks::draw_optimization_mark(region, gc);
  if (region.active == 0 || region.getCurrentNode() == nullptr || gc->dspIsPrinter() || gc->IsMetafileGC() ||
      gc->IsMemoryGC())
    return;
  // The cursor shows the side the editor inserts at; drawing never changes it.
  EqPaintRegion painted(region);
  const int insert_mode = region.getInsmod();
  paint::draw_box_cursor(gc, painted, region.getCurrentNode(), nullptr, insert_mode == 0 || insert_mode == 1 ? insert_mode : -1);
  region.notify_usr_of_stickiness();
}

EquationWalks& walks() {
  static EquationWalks installed = real_equation_walks();
  return installed;
}

}  // namespace

EquationWalks real_equation_walks() { return EquationWalks{&lay_out_region, &draw_region}; }
const EquationWalks& equation_walks() { return walks(); }
void set_equation_walks(const EquationWalks& w) { walks() = w; }
void reset_equation_walks() { walks() = real_equation_walks(); }

void eqRegion::pack(dspIC* context) {
  if (equation_walks().layout != nullptr && equation_walks().layout(*this, context)) {
    and_status(~uint32_t{LAID_OUT | LAYOUT_DEFERRED});
    return;
  }
  docRegion::pack(context);
}

void eqRegion::show(dspGraphicsContext* context) {
  if (context == nullptr) return;
  if (equation_walks().draw != nullptr) equation_walks().draw(*this, context);
  show_border(context);
  and_status(~uint32_t{DISPLAY_CHANGED});
}

void eqRegion::drop_cached_picture() { picture_.reset(); }

void eqRegion::eqndn(dspGraphicsContext* context, tree* node) {
  if (context == nullptr || node == nullptr) return;
  EqPaintRegion painted(*this);
  const shpBox b = getBox();
  const int32_t w = b.right() - b.left(), h = b.bottom() - b.top();
  const shpBox own(0, 0, w, h, 0, b.alignPtY() - b.top());
  const bool highlighted = (flags() & 0x8) != 0;
  auto direct = [&](dspGraphicsContext* gc) {
    if (!paint::draw_equation_directly(gc, painted, node, own, highlighted)) HandleError(LayoutTooDeep().what());
  };
  if (context->dspIsPrinter() || context->IsMetafileGC() || context->IsMemoryGC()) {
    direct(context);
    return;
  }
  DisplayFormat* format = context->get_display_format();
  const bool recoloured =
      format != nullptr && !std::equal(std::begin(picture_color_), std::end(picture_color_), format->equation_color);
  if ((get_status() & DISPLAY_CHANGED) != 0 || recoloured) drop_cached_picture();
  // The picture is made at the document's own scale: a zoomed view draws the tree itself and
  // leaves the picture for the next unzoomed drawing.
  if (context->dspIsZoomed()) {
    direct(context);
    return;
  }
  if (picture_ == nullptr && w > 0 && h > 0 &&
      paint::picture_cache_wanted(painted, topNode(), static_cast<int64_t>(w) * h)) {
    picture_.reset(winGraphicsContext::create_image_gc(w + 1, h + 1));
    if (picture_ == nullptr) {
      paint::switch_picture_caching_off();
    } else {
      picture_->set_display_format(format, false);
      if (format != nullptr) std::copy(std::begin(format->equation_color), std::end(format->equation_color), picture_color_);
      direct(picture_.get());
    }
  }
  if (picture_ == nullptr) {
    direct(context);
    return;
  }
  context->dspBitBlt(shpPoint{0, 0}, shpPoint{w + 1, h + 1}, picture_.get(), nullptr, shpPoint{0, 0});
  and_status(~uint32_t{DISPLAY_CHANGED});
}

bool eqRegion::dspdn(dspGraphicsContext* context, tree* node) {
  EqPaintRegion painted(*this);
  return paint::dspdn(context, painted, node);
}
