// Bodies of picture regions: the common part, then the picture as an object reference.
#include <memory>
#include <string>
#include <utility>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "sheetcore/serial_made.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/region_kinds.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/shared_reads.h"

TS_IMPLEMENT_CATALOGUED_NAMED(PictureRegion, "PictureRegion", docRegion, 1, false);
TS_IMPLEMENT_CATALOGUED_MADE(BitmapRegion, "BitmapRegion", PictureRegion, 0, RegionObj<BitmapRegion>::create());
TS_IMPLEMENT_CATALOGUED_MADE(MetafileRegion, "MetafileRegion", PictureRegion, 0, RegionObj<MetafileRegion>::create());

void PictureRegion::write70(tsArchive& ar, uint16_t version) const {
  docRegion::write70(ar, version);
  ar << static_cast<char>(GetFlag(kRegionBorderFlag));
}

void PictureRegion::read70(tsArchive& ar, uint16_t version) {
  docRegion::read70(ar, version);
  char border = 0;
  ar >> border;
  SetFlag(border != 0 ? kRegionBorderFlag : 0u, kRegionBorderFlag);
}

void BitmapRegion::write70(tsArchive& ar, uint16_t version) const {
  PictureRegion::write70(ar, version);
  SerialBitmap stored;
  if (bitmap_ == nullptr || !stored.assign(*bitmap_)) {
    ar << static_cast<const tsObject*>(nullptr);
    return;
  }
  write_temporary(ar, stored);
}

void BitmapRegion::read70(tsArchive& ar, uint16_t version) {
  PictureRegion::read70(ar, version);
  std::shared_ptr<SerialBitmap> stored =
      shared_read(static_cast<SerialBitmap*>(ar.ReadObject(&SerialBitmap::tsclassSerialBitmap)));
  if (stored == nullptr) return;
  keep_read_part(stored);
  if (std::unique_ptr<ts_dibitmap> bitmap = stored->make_bitmap()) AttachBitmap(std::move(bitmap));
}

void MetafileRegion::write70(tsArchive& ar, uint16_t version) const {
  PictureRegion::write70(ar, version);
  ar << extent_width_ << extent_height_;
  if (metafile_ == nullptr) {
    ar << static_cast<const tsObject*>(nullptr);
    return;
  }
  SerialMetafile stored;
  stored.assign(*metafile_);
  write_temporary(ar, stored);
}

void MetafileRegion::read70(tsArchive& ar, uint16_t version) {
  PictureRegion::read70(ar, version);
  int32_t width = 0, height = 0;
  ar >> width >> height;
  std::shared_ptr<SerialMetafile> stored =
      shared_read(static_cast<SerialMetafile*>(ar.ReadObject(&SerialMetafile::tsclassSerialMetafile)));
  if (stored != nullptr) {
    keep_read_part(stored);
    metafile_ = stored->make_metafile();
  }
  extent_width_ = width;
  extent_height_ = height;
}
