#include "sheetmath/embedded_object_conversion.h"

#include "bitmaps/dibitmap.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/doc_item.h"

namespace {

// The size of an object region without a cached extent.
constexpr int32_t kDefaultObjectSide = 100;

// The old region leaves the document (which frees it) and the new one takes its place.
docRegion* replace(docDocument& doc, docRegion* old, docRegion* made) {
  doc.remove_region(old);
  doc.insert_region(made, 0, false, false);
  return made;
}

}  // namespace

docRegion* convert_embedded_object_equation(docDocument& doc, docRegion* old, const uint8_t* bytes,
                                            uint32_t count, std::unique_ptr<ts_dibitmap> picture) {
  if (old == nullptr) return nullptr;
  const shpBox box = old->getBox();
  if (COleDocItem* item = new_ole_doc_item(); item != nullptr) {
    if (item->LoadFromLockBytes(count, bytes)) {
      item->setBox(shpBox(box.left(), box.top(), box.left() + kDefaultObjectSide, box.top() + kDefaultObjectSide,
                          box.left(), box.top()));
      return replace(doc, old, item);
    }
    item->Release();
  }
  if (picture == nullptr) return nullptr;
  RegionObj<BitmapRegion>* region = RegionObj<BitmapRegion>::create();
  if (region == nullptr) return nullptr;
  region->AttachBitmap(std::move(picture));
  region->setBox(box);
  return replace(doc, old, region);
}
