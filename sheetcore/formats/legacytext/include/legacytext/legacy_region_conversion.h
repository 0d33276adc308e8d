// Old content brought up to date as a legacy body is read: an equation that only holds a
// picture becomes a picture region, an old 3-D plot the 3-D plot control.
#pragma once

#include <memory>

class docDocument;
class docRegion;
class tree;
class ts_dibitmap;
class ts_metafile;

// The picture an imported-picture (IMPORT) or METAFILE node of an old equation carries; the
// node owns it until it is taken.
struct LegacyNodePicture {
  std::unique_ptr<ts_dibitmap> bitmap;
  std::unique_ptr<ts_metafile> metafile;
};
void attach_legacy_picture(tree* node, std::unique_ptr<LegacyNodePicture> picture);
std::unique_ptr<LegacyNodePicture> take_legacy_picture(tree* node);

// An imported picture's text: "height width ignored border"; false when it is not that.
bool scan_picture_header(const char* text, int& height, int& width, int& border);

// The region that stands in the read region's place afterwards: a picture region (same tag,
// selection and 0x08 flag, the equation removed) for an equation whose top node is a picture
// with data, the equation itself otherwise (an old 3-D plot converted in place).
docRegion* convert_legacy_region(docDocument& doc, docRegion& region);
