// Pasting a device-independent bitmap as a new bitmap region.
#include <memory>

#include "bitmaps/dibitmap.h"
#include "clipboard/paste_primitives.h"
#include "region_placing.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"

int paste_dib_as_bitmap_region(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  auto medium = data.GetGlobalData(CF_DIB);
  if (medium == nullptr) return 0;
  auto bitmap = std::make_unique<ts_dibitmap>();
  // The header, colour table and rows must lie inside the block before anything reads them.
  if (!bitmap->attach(std::move(medium->bytes))) return 0;
  const shpPoint extent = bitmap->Extents();
  const shpBox box(x, y, x + extent.x, y + extent.y, x, y);
  auto* made = RegionObj<BitmapRegion>::create();
  if (made == nullptr) return 0;
  RegionPtr region(made);
  made->Init(std::move(bitmap), &box, 0);
  place_new_region(doc, std::move(region), box);
  return 1;
}
