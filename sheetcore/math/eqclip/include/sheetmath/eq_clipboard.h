// What an equation region puts on the clipboard: the whole region, the marked part of its
// expression as a picture, the current node as text and as a sub-expression.
#pragma once

#include <memory>

#include "sheetcore/clip_data.h"
#include "sheetcore/geometry.h"

class docDocument;
class docRegion;
class DisplayFormat;
class eqRegion;
class ts_dibitmap;
class ts_metafile;
class tree;

// Data kinds asked of a region.
enum RegionClipKind : int {
  RCK_REGION = 0, RCK_METAFILE = 2, RCK_TEXT = 3, RCK_NATIVE = 10, RCK_SUBEXPRESSION = 12, RCK_BITMAP = 13,
};

// One rendering: a recorded picture (kind 2), a bitmap (13), a null-terminated text (3) or an
// object archived into a storage (0, 10, 12).
struct tsData {
  tsData();
  ~tsData();
  std::unique_ptr<ts_metafile> metafile;
  std::unique_ptr<ts_dibitmap> bitmap;
  std::unique_ptr<char[]> text;
  ClipMedium storage;
};

// The renderings every region has: the whole region recorded (2), archived (10) or as a
// bitmap (13); 1 when produced. A null `out` asks whether the kind is offered.
int region_clipboard_data(docRegion& region, int kind, tsData* out, DisplayFormat* format);
