// The whole worksheet (its object rectangle) as a picture for embedding and the clipboard, and
// one region's picture drawn with its worksheet's display format.
#pragma once

#include <memory>

#include "display/palettes.h"

class ts_metafile;
class ts_dibitmap;
class BitmapRegion;
class docRegion;

// Kinds of picture asked for.
enum PictureKind : int { PK_METAFILE = 2, PK_BITMAP = 13, PK_PALETTE = 18, PK_ENHANCED_METAFILE = 19 };

struct DocumentPicture {
  DocumentPicture();
  ~DocumentPicture();
  std::unique_ptr<ts_metafile> metafile;  // kinds 2 and 19
  std::unique_ptr<ts_dibitmap> bitmap;    // kind 13
  std::unique_ptr<ts_pal> palette;        // kind 18
};

// A new bitmap region (no border) showing the region's drawing on white, with the region's
// box; null for an empty box, one above the bitmap pixel limit, or when no image can be made.
std::unique_ptr<BitmapRegion> MakePictureRegionFromRegion(docRegion* region);
