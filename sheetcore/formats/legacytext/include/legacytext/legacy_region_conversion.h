// Old content brought up to date as a legacy body is read: an equation that only holds a
// picture becomes a picture region, one that holds an embedded object an object region, an old
// 3-D plot the 3-D plot control.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphs/graph_product_data.h"
#include "sheetmath/hosted_item.h"

class docDocument;
class docRegion;
class tree;
class ts_dibitmap;
class ts_metafile;

// The data an imported-picture (IMPORT), METAFILE or GUI (embedded object) node of an old
// equation carries; the node owns it until it is taken. On a GUI node it stands where the
// node's hosted item does, so it answers as an item that does nothing until it is taken.
struct LegacyNodePicture : HostedItem {
  std::unique_ptr<ts_dibitmap> bitmap;  // for an embedded object: the picture it showed
  std::unique_ptr<ts_metafile> metafile;
  std::vector<uint8_t> object;  // an embedded object's bytes
  std::unique_ptr<VexoPlotData> plot_data;  // an old graph's (graph-product node's) plot record
};
void attach_legacy_picture(tree* node, std::unique_ptr<LegacyNodePicture> picture);
std::unique_ptr<LegacyNodePicture> take_legacy_picture(tree* node);

// An imported picture's text: "height width ignored border"; false when it is not that.
bool scan_picture_header(const char* text, int& height, int& width, int& border);

// The region that stands in the read region's place afterwards (same tag, selection and 0x08
// flag, the equation removed): a picture region for an equation whose top node is a picture
// with data; for an embedded object an object region, or a picture region of the picture it
// showed when the object does not load; for an old graph a component equation hosting the
// graph control; the equation itself otherwise (an old 3-D plot or sketch converted in place).
docRegion* convert_legacy_region(docDocument& doc, docRegion& region);
