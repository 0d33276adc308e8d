#include "region_hosts.h"

#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"

namespace {

shpPoint document_grid(const eqRegion& r) {
  const docDocument* doc = r.document();
  const shpPoint g = doc != nullptr ? doc->grid() : shpPoint{1, 1};
  return {g.x > 0 ? g.x : 1, g.y > 0 ? g.y : 1};
}

int region_item_alignment(const tree* gui) {
  const HostedItem* item = GetEqItem(gui);
  return item != nullptr ? item->alignment() : ALIGN_CENTRED;
}

}  // namespace

int EqLayoutHost::special_mode() const { return region_.get_special_mode(); }
bool EqLayoutHost::shows_error() const { return region_.erron(); }
bool EqLayoutHost::view_as_table(dspIC*) { return region_.view_as_table(); }
bool EqLayoutHost::detached() const { return (region_.get_status() & eqRegion::DETACHED) != 0; }
int EqLayoutHost::grid_x() const { return document_grid(region_).x; }
int EqLayoutHost::grid_y() const { return document_grid(region_).y; }
void EqLayoutHost::set_bounds(const shpBox& box) { region_.set_ebound(box); }
tree* EqLayoutHost::current_node() const { return region_.getCurrentNode(); }
void EqLayoutHost::set_cursor(tree* node, int) { region_.setCurrentNode(node); }
std::string EqLayoutHost::message_text(const char* key) {
  EqPaintRegion painted(region_);
  const char* text = painted.message_text(key);
  return text != nullptr ? text : "";
}
void EqLayoutHost::rebuild_cursor_stream() { region_.cursor_stream().rebuild(region_.get_eqn(), region_.getCurrentNode()); }

bool EqPaintRegion::special_mode() const { return region_.get_special_mode() != 0; }
bool EqPaintRegion::active() const { return region_.active != 0; }
tree* EqPaintRegion::current_node() const { return region_.getCurrentNode(); }
int EqPaintRegion::grid_x() const { return document_grid(region_).x; }
int EqPaintRegion::grid_y() const { return document_grid(region_).y; }
bool EqPaintRegion::slave_region() const { return region_.slave_region(); }
ts_dibitmap* EqPaintRegion::sketch_bitmap() const { return region_.sketch_picture(); }

bool EqLayoutHost::layout_plot(dspIC* ic, tree* plot) {
  const PlotGraphAccess& access = plot_graph_access();
  return access.layout != nullptr && access.layout(ic, this, plot, region_.GetUnitedAnswer());
}

void EqPaintRegion::draw_graph(dspGraphicsContext* gc, tree* plot) {
  if (const PlotGraphAccess& access = plot_graph_access(); access.draw != nullptr) access.draw(gc, plot);
}

void EqPaintRegion::draw_hosted_item(dspGraphicsContext* gc, tree* gui) {
  if (HostedItem* item = GetEqItem(gui)) item->draw_in_equation(gc);
}

int EqPaintRegion::hosted_item_alignment(const tree* gui) const { return region_item_alignment(gui); }

int EqLayoutHost::item_alignment(tree* gui) { return region_item_alignment(gui); }

void EqLayoutHost::layout_item(dspIC* ic, tree* gui) {
  HostedItem* item = GetEqItem(gui);
  gui->box = item != nullptr ? item->lay_out_in_equation(ic) : shpBox();
}

void EqLayoutHost::place_item(tree* gui) {
  if (HostedItem* item = GetEqItem(gui)) item->place_in_equation(gui->box);
}

void EqComponentEdits::remove_error_wrappers() { region_.remerr(); }
tree* EqComponentEdits::current_node() { return region_.getCurrentNode(); }
void EqComponentEdits::set_current_node(tree* node) { region_.setCurrentNode(node); }
