// The text region's layout and drawing, installed when the library loads.
#include "sheetcore/text_hooks.h"

#include "draw/graphics_context.h"
#include "sheetcore/text_region.h"
#include "sheettext/embedded_regions.h"
#include "sheettext/region_resizing.h"
#include "sheettext/text_drawing.h"
#include "sheettext/text_layout.h"

namespace textlayout {

namespace {

class LayoutHooks final : public TextLayoutHooks {
 public:
  void pack(TextRegion& region, dspIC* ic) override { textlayout::pack(region, ic); }
  void show(TextRegion& region, dspGraphicsContext* gc) override { textlayout::show(region, gc); }
  bool caret_rect(TextRegion& region, shpRect& out) override {
    if (region.needs_rewrap() != 0) {
      const std::unique_ptr<dspGraphicsContext> ic = screen_measuring_context();
      ensure_wrapped(region, ic.get());
    }
    const InsertPoint ip = caret_point(region);
    out = shpRect(ip.x, ip.y, ip.x, ip.y + ip.height);
    return true;
  }
  void resize(TextRegion& region, const shpBox& box) override { textlayout::resize(region, box); }
  bool set_page_mode(TextRegion& region, bool page_width, bool push_down) override {
    return textlayout::set_page_mode(region, page_width, push_down);
  }
  void handle_insertion(TextRegion& region) override { textlayout::handle_insertion(region); }
  void handle_removal(TextRegion& region) override { textlayout::handle_removal(region); }
  bool embedded_region_box(TextRegion& region, docRegion* embedded, shpBox& out) override {
    return get_embedded_region_box(region, embedded, out);
  }
  void embedded_region_resize(TextRegion& region, docRegion* embedded, const shpBox& box) override {
    textlayout::embedded_region_resize(region, embedded, box);
  }
};

LayoutHooks hooks;
const bool installed = (set_text_layout_hooks(&hooks), true);

}  // namespace

TextLayoutHooks& layout_hooks() { return hooks; }

}  // namespace textlayout
