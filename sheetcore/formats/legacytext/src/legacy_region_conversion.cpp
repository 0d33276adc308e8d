#include "legacytext/legacy_region_conversion.h"

#include <cstdio>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "graphs/old_3d_plot_rebuild.h"
#include "legacytext/legacy_lines.h"
#include "sheetcore/coordinate_space.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/embedded_object_conversion.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/old_graph_conversion.h"
#include "sheetmath/tree.h"

namespace {

bool is_imported_picture(const tree* node) {
  return node->NTYPE() == nw::IMPORT_BITMAP || node->NTYPE() == nw::IMPORT_TS_BITMAP;
}

// What the converted region keeps of the equation it replaces.
struct ReadRegionMarks {
  explicit ReadRegionMarks(docRegion& r)
      : tag(r.get_region_tag()), select_state(r.getSelectState()), highlight(r.GetFlag(RF_HIGHLIGHT) != 0) {}
  void apply_to(docRegion& r) const {
    r.set_region_tag(tag);
    r.setSelectState(select_state);
    r.SetFlag(highlight ? RF_HIGHLIGHT : 0u, RF_HIGHLIGHT);
    r.SetFlag(0, RF_USER_ADDED | kRegionEmptyFlag);
  }
  unsigned long tag;
  int select_state;
  bool highlight;
};

// The picture takes the equation's place: its tag, selection and highlight.
docRegion* replace_with(docDocument& doc, eqRegion& eq, PictureRegion* picture, const shpBox& box) {
  picture->setBox(box);
  ReadRegionMarks(eq).apply_to(*picture);
  doc.remove_region(&eq);
  doc.insert_region(picture, 0, false, false);
  return picture;
}

docRegion* bitmap_region_from(docDocument& doc, eqRegion& eq, tree* top, LegacyNodePicture& picture) {
  int height = 0, width = 0, border = 0;
  const shpBox at = eq.getBox();
  if (picture.bitmap == nullptr || !scan_picture_header(top->text_or_empty(), height, width, border) ||
      width <= 0 || height <= 0 || !coordinate_in_range(int64_t{at.left()} + width) ||
      !coordinate_in_range(int64_t{at.top()} + height))
    return &eq;
  const shpBox box(at.left(), at.top(), at.left() + width, at.top() + height, at.left(), at.top());
  auto* region = RegionObj<BitmapRegion>::create();
  region->Init(std::move(picture.bitmap), &box, border);
  return replace_with(doc, eq, region, box);
}

docRegion* metafile_region_from(docDocument& doc, eqRegion& eq, LegacyNodePicture& picture) {
  if (picture.metafile == nullptr) return &eq;
  auto* region = RegionObj<MetafileRegion>::create();
  region->set_metafile(std::move(picture.metafile), nullptr, 0);
  const shpPoint size = region->ImageExtent();
  const shpBox at = eq.getBox();
  const shpBox box(at.left(), at.top(), at.left() + size.x, at.top() + size.y, at.left(), at.top());
  return replace_with(doc, eq, region, box);
}

// An embedded object's bytes become an object region; when they do not load, the picture the
// object showed a picture region; with neither the equation stays.
docRegion* object_region_from(docDocument& doc, eqRegion& eq, LegacyNodePicture& data) {
  const ReadRegionMarks marks(eq);
  docRegion* made = convert_embedded_object_equation(doc, &eq, data.object.data(),
                                                     static_cast<uint32_t>(data.object.size()), std::move(data.bitmap));
  if (made == nullptr) return &eq;
  marks.apply_to(*made);
  return made;
}

// An old graph becomes a component equation hosting the graph control of its plot type.
docRegion* graph_region_from(docDocument& doc, eqRegion& eq, tree* graph) {
  const ReadRegionMarks marks(eq);
  const std::unique_ptr<LegacyNodePicture> data = take_legacy_picture(graph);
  const int32_t plot_type = data != nullptr && data->plot_data != nullptr ? data->plot_data->plot_type : 0;
  docRegion* made = convert_old_graph_equation(doc, eq, graph, plot_type);
  if (made == nullptr) return &eq;
  marks.apply_to(*made);
  return made;
}

// The node's data is kept through its hosted-item face: only data of this kind is ours.
LegacyNodePicture* legacy_picture_of(const tree* node) {
  return dynamic_cast<LegacyNodePicture*>(static_cast<HostedItem*>(node->legacy_data));
}

}  // namespace

void attach_legacy_picture(tree* node, std::unique_ptr<LegacyNodePicture> picture) {
  delete legacy_picture_of(node);
  node->legacy_data = static_cast<HostedItem*>(picture.release());
}

std::unique_ptr<LegacyNodePicture> take_legacy_picture(tree* node) {
  std::unique_ptr<LegacyNodePicture> picture(legacy_picture_of(node));
  if (picture != nullptr) node->legacy_data = nullptr;
  return picture;
}

bool scan_picture_header(const char* text, int& height, int& width, int& border) {
  long ignored = 0;
  return text != nullptr && std::sscanf(text, "%d %d %ld %d", &height, &width, &ignored, &border) == 4;
}

docRegion* convert_legacy_region(docDocument& doc, docRegion& region) {
  eqRegion* eq = region.castToEq();
  if (eq == nullptr || eq->expression() == nullptr) return &region;
  tree* top = eq->expression();
  if (is_imported_picture(top) || top->NTYPE() == nw::METAFILE) {
    std::unique_ptr<LegacyNodePicture> picture = take_legacy_picture(top);
    if (picture == nullptr) return &region;
    return is_imported_picture(top) ? bitmap_region_from(doc, *eq, top, *picture)
                                    : metafile_region_from(doc, *eq, *picture);
  }
  if (top->NTYPE() == nw::GUI) {
    std::unique_ptr<LegacyNodePicture> data = take_legacy_picture(top);
    return data != nullptr ? object_region_from(doc, *eq, *data) : &region;
  }
  if (tree* graph = find_kind(top, nk::VEXO)) return graph_region_from(doc, *eq, graph);
  // The conversion frees the old plot node: `top` is not looked at after it.
  if (top->NTYPE() == nw::SURFACE) {
    Converted3DPlot converted;
    if (convert_3d_plot_to_control(*eq, GridUnits{kLegacyColumn, kLegacyLine}, converted) && converted.control)
      host_converted_control(doc, *eq, converted.gui_node, converted.control.Get(), kPlot3DControlProgId);
    return &region;
  }
  if (top->NTYPE() == nw::SKETCH) eq->convert_sketch_to_picture_control();
  return &region;
}
