// The equation region's clipboard renderings and the defaults of every region.
#include "sheetmath/eq_clipboard.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "treeserial/storage_objects.h"
#include "display/display_format.h"
#include "qtdraw/qt_context.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_text_form.h"

tsData::tsData() = default;
tsData::~tsData() = default;

namespace {

// Region drawing with the window origin at `part`'s top-left corner and the caller's format.
class PartDrawing {
 public:
  PartDrawing(dspGraphicsContext* gc, const shpBox& part, DisplayFormat* format)
      : gc_(gc), old_origin_(gc->dspGetWindowOrg()), old_format_(gc->get_display_format()),
        owned_(gc->owns_display_format()) {
    gc_->dspSetWindowOrg(part.left(), part.top());
    if (format != nullptr) gc_->set_display_format(format, false);
  }
  ~PartDrawing() {
    gc_->set_display_format(old_format_, owned_);
    gc_->dspSetWindowOrg(old_origin_);
  }
  PartDrawing(const PartDrawing&) = delete;
  PartDrawing& operator=(const PartDrawing&) = delete;

 private:
  dspGraphicsContext* gc_;
  shpPoint old_origin_;
  DisplayFormat* old_format_;
  bool owned_;
};

// Lays the region out on a screen-like context; its own box (top-left corner at the origin),
// or an empty box when no context can be made.
shpBox lay_out(docRegion& region) {
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(1, 1));
  if (!gc) return shpBox();
  region.pack(gc.get());
  const shpBox b = region.getBox();
  return shpBox(0, 0, b.right() - b.left(), b.bottom() - b.top(), 0, b.alignPtY() - b.top());
}

// Draws the region; an equation hides its mark while it is drawn.
void draw_region(docRegion& region, dspGraphicsContext* gc) {
  eqRegion* eq = region.castToEq();
  if (eq == nullptr) {
    region.show(gc);
    return;
  }
  const int state = eq->mark().state;
  eq->mark().state = -1;
  try {
    eq->show(gc);
  } catch (...) {
    eq->mark().state = state;
    throw;
  }
  eq->mark().state = state;
}

// The part of the region recorded as a picture.
std::unique_ptr<ts_metafile> record_part(docRegion& region, const shpBox& part, DisplayFormat* format) {
  std::unique_ptr<ts_metafile> recording =
      ts_metafile::metafile_for_rect(shpRect(0, 0, part.right() - part.left(), part.bottom() - part.top()));
  if (!recording) return nullptr;
  std::unique_ptr<winGraphicsContext> gc(create_metafile_gc(recording.get()));
  if (!gc) return nullptr;
  {
    PartDrawing drawing(gc.get(), part, format);
    draw_region(region, gc.get());
  }
  close_metafile_gc(gc.get(), recording.get());
  return recording;
}

// The part of the region as a 24-bit bitmap on the format's background (rows bottom-up).
std::unique_ptr<ts_dibitmap> paint_part(docRegion& region, const shpBox& part, DisplayFormat* format) {
  const int w = part.right() - part.left(), h = part.bottom() - part.top();
  if (w <= 0 || h <= 0) return nullptr;
  std::unique_ptr<winGraphicsContext> gc(winGraphicsContext::create_image_gc(w, h));
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!gc || !bitmap->create24(static_cast<uint32_t>(w), static_cast<uint32_t>(h))) return nullptr;
  {
    PartDrawing drawing(gc.get(), part, format);
    const DisplayFormat* shown = gc->get_display_format();
    const tsryRGBcolor background = shown != nullptr ? shown->background_color : tsryRGBcolor{255, 255, 255};
    gc->dspRectangle(shpRect(part.left(), part.top(), part.right(), part.bottom()), background);
    draw_region(region, gc.get());
  }
  bitmap->LockBitmap();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->SetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(h - 1 - y), gc->device_pixel(x, y));
  bitmap->UnlockBitmap();
  return bitmap;
}

// Whole words of node types (stickiness bits included).
uint32_t whole_word(const tree* t) { return t->type & 0xFFFFu; }

bool is_gui(const tree* t) { return t != nullptr && t->NTYPE() == nw::GUI; }

// The first node below the root past error wrappers, when it is a plot.
tree* plot_node(eqRegion& region) {
  tree* top = region.topNode();
  return top != nullptr && top->kind() == nk::PLOT ? top : nullptr;
}

// Kinds that are copied only from below another node.
bool needs_parent_to_copy(const tree* t) {
  static constexpr uint32_t kWords[] = {0x8139, 0x813A, 0xC119, 0x0F3C, 0x0F00, 0xC10B, 0xC11B, 0xC18C};
  for (uint32_t w : kWords)
    if (whole_word(t) == w) return true;
  return t->kind() == nk::LOOMWORK;
}

int copy_subexpression(eqRegion& region, tsData* out) {
  tree* current = region.getCurrentNode();
  if (current == nullptr || current == plot_node(region) || is_gui(current))
    return region_clipboard_data(region, RCK_SUBEXPRESSION, out, nullptr);
  if (out == nullptr) return 1;
  if (needs_parent_to_copy(current) && (current->parent == nullptr || whole_word(current->parent) == nw::EROOT))
    return 0;
  tree* copy = nullptr;
  if (region.mark().complete()) {
    copy = region.prepareForCopy();
  } else {
    tree* node = current->NTYPE() == nw::ODISP ? current->left : current;
    region.set_cut_source(node);
    copy = node != nullptr ? copytree(node, 0, 1) : nullptr;
    if (copy != nullptr) copy->parent = nullptr;
  }
  if (copy == nullptr) return 0;
  copy->clrAttr(nattr::AUTO_FILLED);
  try {
    out->storage = tree_to_storage(copy);
  } catch (...) {
    selltree(copy);
    return 0;
  }
  selltree(copy);
  return 1;
}

int text_of_current(eqRegion& region, tsData* out) {
  tree* current = region.getCurrentNode();
  if (current == nullptr || out == nullptr) return 0;
  if (current->NTYPE() == nw::ODISP && current->left == nullptr) return 0;
  out->text = tree_text_form(current);
  return out->text != nullptr ? 1 : 0;
}

}  // namespace

int region_clipboard_data(docRegion& region, int kind, tsData* out, DisplayFormat* format) {
  switch (kind) {
    case RCK_METAFILE:
      if (out == nullptr) return 1;
      out->metafile = record_part(region, lay_out(region), format);
      return out->metafile != nullptr ? 1 : 0;
    case RCK_NATIVE:
      if (out == nullptr) return 1;
      out->storage = archive_to_storage(region, region.document());
      return 1;
    case RCK_BITMAP:
      if (out == nullptr) return 1;
      out->bitmap = paint_part(region, lay_out(region), format);
      return out->bitmap != nullptr ? 1 : 0;
    default:
      return 0;
  }
}

int eqRegion::getClipboardData(int kind, tsData* out, int whole_region, DisplayFormat* format) {
  const bool marked_part = whole_region == 0 && mark().complete();
  switch (kind) {
    case RCK_REGION: {
      tree* current = getCurrentNode();
      if (current != topNode() && !is_gui(current)) return 0;
      return region_clipboard_data(*this, RCK_NATIVE, out, format);
    }
    case RCK_METAFILE:
      if (!marked_part || out == nullptr) return region_clipboard_data(*this, kind, out, format);
      lay_out(*this);
      out->metafile = record_part(*this, get_marked_box(), format);
      return out->metafile != nullptr ? 1 : 0;
    case RCK_TEXT:
      return text_of_current(*this, out);
    case RCK_SUBEXPRESSION:
      return copy_subexpression(*this, out);
    case RCK_BITMAP:
      if (!marked_part || out == nullptr) return region_clipboard_data(*this, kind, out, format);
      lay_out(*this);
      out->bitmap = paint_part(*this, get_marked_box(), format);
      return out->bitmap != nullptr ? 1 : 0;
    default:
      return region_clipboard_data(*this, kind, out, format);
  }
}
