// The whole worksheet (its object rectangle) as a picture for embedding and the clipboard.
#pragma once

#include <memory>

#include "display/palettes.h"

class ts_metafile;
class ts_dibitmap;

// Kinds of picture asked for.
enum PictureKind : int { PK_METAFILE = 2, PK_BITMAP = 13, PK_PALETTE = 18, PK_ENHANCED_METAFILE = 19 };

struct DocumentPicture {
  DocumentPicture();
  ~DocumentPicture();
  std::unique_ptr<ts_metafile> metafile;  // kinds 2 and 19
  std::unique_ptr<ts_dibitmap> bitmap;    // kind 13
  std::unique_ptr<ts_pal> palette;        // kind 18
};
