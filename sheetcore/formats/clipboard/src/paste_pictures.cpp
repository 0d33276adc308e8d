// Pasting pictures: a device-independent bitmap as a bitmap region, a metafile picture as a
// metafile region.
#include <cstring>
#include <memory>

#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "clipboard/paste_primitives.h"
#include "region_placing.h"
#include "sheetcore/document.h"
#include "sheetcore/picture_regions.h"
#include "sheetcore/region_obj.h"

namespace {

constexpr size_t kPictureHeader = 12;

int32_t word_at(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = (v << 8) | b[at + static_cast<size_t>(k)];
  return static_cast<int32_t>(v);
}

void put_word(std::vector<uint8_t>& b, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

}  // namespace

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

std::vector<uint8_t> make_metafile_picture(int32_t map_mode, int32_t width, int32_t height,
                                           const std::vector<uint8_t>& bits) {
  std::vector<uint8_t> out;
  out.reserve(kPictureHeader + bits.size());
  put_word(out, map_mode);
  put_word(out, width);
  put_word(out, height);
  out.insert(out.end(), bits.begin(), bits.end());
  return out;
}

int paste_metafile_as_picture(const ClipDataObject& data, docDocument& doc, int32_t x, int32_t y) {
  const auto medium = data.GetData(CF_METAFILEPICT, ClipMediumKind::metafile);
  if (medium == nullptr || medium->bytes.size() <= kPictureHeader) return 0;
  const std::vector<uint8_t>& b = medium->bytes;
  const int32_t width = word_at(b, 4), height = word_at(b, 8);
  if (width < 0 || height < 0) return 0;
  auto metafile = ts_metafile::from_wmf_bits(std::vector<uint8_t>(b.begin() + kPictureHeader, b.end()), word_at(b, 0));
  metafile->set_width(width);
  metafile->set_height(height);
  auto* made = RegionObj<MetafileRegion>::create();
  if (made == nullptr) return 0;
  RegionPtr region(made);
  made->set_metafile(std::move(metafile), nullptr, 0);
  const shpBox box = box_at_point(*made, x, y);
  place_new_region(doc, std::move(region), box);
  return 1;
}
