#include "sheetdialogs/region_display_page.h"

#include <cstdio>

#include "sheetcore/document.h"
#include "sheetcore/property_undo_units.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/window_proxy.h"
#include "sheetdialogs/prop_page_settings.h"
#include "sheetdialogs/property_targets.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/sketch_node.h"

namespace propsheet {

namespace display_page {

tree* drawing_of(docRegion* r) {
  eqRegion* eq = r->castToEq();
  return eq != nullptr ? sketch::top_sketch_node(eq->expression()) : nullptr;
}

sketch::Grid grid_of(docRegion* r) {
  const shpPoint g = r->document() != nullptr ? r->document()->grid() : shpPoint{1, 1};
  return {g.x, g.y};
}

std::optional<sketch::Format> drawing_format(docRegion* r) {
  tree* node = drawing_of(r);
  sketch::Format f;
  if (node == nullptr || !sketch::sketch_node_format(node, &f, grid_of(r))) return std::nullopt;
  return f;
}

bool size_applies(docRegion* r) {
  const int k = r->region_type();
  return k == RK_EQUATION || k == RK_WINDOW_PROXY || k == RK_BITMAP || k == RK_METAFILE;
}

tsryRGBcolor background_of(docDocument& doc, docRegion* r) {
  const tsryRGBcolor highlight = doc.get_region_hilight_color();
  const tsryRGBcolor background = doc.get_default_region_background_color();
  return r->get_background_color(&highlight, &background);
}

}  // namespace display_page

bool natural_size_on(docRegion* r) {
  const auto f = display_page::drawing_format(r);
  return f && (f->flags & sketch::SIZE_FROM_PICTURE) != 0;
}

bool border_on(docRegion* r) {
  if (const auto f = display_page::drawing_format(r)) return (f->flags & sketch::FRAMED) != 0;
  return r->GetFlag(0x400) != 0;
}

RegionDisplayPage::RegionDisplayPage(docDocument& doc, std::vector<docRegion*> targets)
    : doc_(doc), targets_(std::move(targets)) {}

void RegionDisplayPage::init() {
  if (targets_.empty()) return;
  if (targets_.size() == 1) tag = opening_tag = targets_[0]->get_tag_attribute();
  PropPageSettings::CompoundEvaluator<docRegion*> e;
  e.check(&border, border_on);
  e.check(&highlight, [](docRegion* r) { return r->GetFlag(RF_HIGHLIGHT); });
  e.check(&size, natural_size_on);
  e.check(&local, display_page::size_applies);
  for (docRegion* r : targets_) {
    e.Evaluate(r);
    if (!colour && highlight != 0) colour = display_page::background_of(doc_, r);
  }
  colour_button_ = highlight != 0;
}

void RegionDisplayPage::set_highlight(int state) {
  highlight = state;
  if (highlight == 0) colour.reset();
  colour_button_ = highlight == 1;
}

tsryRGBcolor RegionDisplayPage::colour_dialog_start() const {
  return colour ? *colour : doc_.get_region_hilight_color();
}

void RegionDisplayPage::apply_look(docRegion& r) {
  if (highlight != PropPageSettings::kMixed) r.SetFlag(highlight == 1 ? RF_HIGHLIGHT : 0u, RF_HIGHLIGHT);
  if (colour && highlight == 1) r.set_local_background_color(*colour);
  if (border != PropPageSettings::kMixed) r.ShowBorder(border);
}

void RegionDisplayPage::update_drawing(docRegion& r) {
  tree* node = display_page::drawing_of(&r);
  auto f = display_page::drawing_format(&r);
  if (node == nullptr || !f) return;
  bool rewrite = false;
  if (size == 0) {
    int w = 0, h = 0;
    sketch::sketch_format_size(sketch::default_sketch_format(), &w, &h, display_page::grid_of(&r));
    rewrite = w != f->width || h != f->height;
    f->width = w;
    f->height = h;
  }
  const auto set_bit = [&](int state, int bit) {
    if (state == PropPageSettings::kMixed) return;
    const int flags = state == 1 ? (f->flags | bit) : (f->flags & ~bit);
    rewrite = rewrite || flags != f->flags;
    f->flags = flags;
  };
  set_bit(size, sketch::SIZE_FROM_PICTURE);
  set_bit(border, sketch::FRAMED);
  r.ShowBorder(0);
  if (!rewrite) return;
  char text[sketch::FORMAT_BLOCK_SIZE];
  if (sketch::describe_sketch_format(text, sizeof text, *f, display_page::grid_of(&r)))
    sketch::apply_sketch_description(node, text, display_page::grid_of(&r));
}

void RegionDisplayPage::apply() {
  const bool tag_changes = targets_.size() == 1 && tag != opening_tag;
  for (docRegion* r : targets_) {
    add_undo_unit(doc_, create_rgn_props_region_undo_unit(doc_, *r, tag_changes));
    if (tag_changes) {
      if (!opening_tag.empty()) doc_.forget_tag_name(opening_tag);
      r->clear_tag_attribute();
      if (!tag.empty()) {
        r->set_tag_attribute(tag);
        doc_.enter_tag_name(tag, r);
      }
    }
    apply_look(*r);
    if (Lock* lock = r->castToLock(); lock != nullptr && lock->partner() != nullptr) {
      apply_look(*lock->partner());
      lock->partner()->invalidate_window_rect(1);
    }
    if (r->castToEq() != nullptr) {
      update_drawing(*r);
    } else if (size == 1) {
      if (auto* picture = dynamic_cast<PictureRegion*>(r)) picture->ResetSize();
      if (WindowProxy* proxy = r->castToWindowProxy()) proxy->restore_size();
    }
    r->invalidate_window_rect(1);
    doc_.document_changed(1);
  }
}

}  // namespace propsheet
