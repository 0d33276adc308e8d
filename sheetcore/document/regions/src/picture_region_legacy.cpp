#include <cinttypes>
#include <cstdio>
#include <vector>

#include "bitmaps/bitmap_text.h"
#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/metafile.h"
#include "draw/units.h"
#include "records/record_file.h"
#include "records/record_io.h"
#include "sheetcore/picture_regions.h"

namespace {

constexpr char kEscape = 27;
constexpr char kBodyEnd[] = {17, 0};
constexpr size_t kMetafilePiece = 80;
constexpr int kScreenDpi = 96;

int write_line(TSRY_FILE* file, const char* text) { return wrtrec(file, text) == 0 ? 1 : 0; }

}  // namespace

int write_metafile_bits(TSRY_FILE* file, const ts_metafile& metafile) {
  const std::vector<uint8_t>& bits = metafile.bits();
  BitsEncoder encoder;
  encoder.reset();
  for (size_t at = 0; at < bits.size(); at += kMetafilePiece) {
    const size_t n = std::min(kMetafilePiece, bits.size() - at);
    if (!encoder.write(file, bits.data() + at, n)) return 0;
  }
  return encoder.flush(file) && !record_file_in_error(file) ? 1 : 0;
}

std::unique_ptr<ts_metafile> read_metafile_bits(TSRY_FILE* file, long count, int32_t map_mode) {
  if (file == nullptr || count <= 0 || count > kLegacyMetafileLimit) return nullptr;
  std::vector<uint8_t> bits;
  BitsDecoder decoder;
  decoder.start(file);
  // Grown piece by piece so that a count the input cannot back allocates little.
  while (bits.size() < static_cast<size_t>(count)) {
    const size_t want = std::min<size_t>(64 * 1024, static_cast<size_t>(count) - bits.size());
    const size_t at = bits.size();
    bits.resize(at + want);
    if (decoder.read(file, bits.data() + at, want) != want) return nullptr;
  }
  return ts_metafile::from_wmf_bits(std::move(bits), map_mode);
}

int BitmapRegion::write(TSRY_FILE* file) {
  if (file == nullptr || !bitmap_) return 0;
  char line[128];
  std::snprintf(line, sizeof line, "{%5d %5d %d %d}{61}%c", shown_.y, shown_.x, 0, GetFlag(kRegionBorderFlag),
                kEscape);
  if (!write_line(file, line)) return 0;
  if (write_ts_bitmap_bits(*bitmap_, file) != 1) return 0;
  return write_line(file, kBodyEnd);
}

int BitmapRegion::read(TSRY_FILE* file) {
  if (file == nullptr) return 0;
  char line[256];
  if (readrec(file, line)) return 0;
  int height = 0, width = 0, skipped = 0, border = 0;
  if (std::sscanf(line, "%d %d %d %d", &height, &width, &skipped, &border) != 4) return 0;
  if (height < 0 || width < 0) return 0;
  bitmap_.reset();
  std::unique_ptr<ts_dibitmap> image = read_binary_dibitmap(file);
  if (!image || !image->IsValid()) {
    AttachBitmap(nullptr);
    return 0;
  }
  AttachBitmap(std::move(image));
  shown_ = {width, height};
  ShowBorder(border);
  return 1;
}

int MetafileRegion::write(TSRY_FILE* file) {
  if (file == nullptr || !metafile_ || metafile_->kind() != ts_metafile::Kind::wmf) return 0;
  const PictureGrid& g = grid();
  const shpPoint natural = ImageExtent();
  char line[160];
  std::snprintf(line, sizeof line, "{%5d %5d %ld %d %d %d %d}{66}%c", extent_height_ / g.v, extent_width_ / g.h,
                static_cast<long>(metafile_->bits().size()), GetFlag(kRegionBorderFlag),
                static_cast<int>(metafile_->map_mode()), natural.y, natural.x, kEscape);
  if (!write_line(file, line)) return 0;
  if (!write_metafile_bits(file, *metafile_)) return 0;
  return write_line(file, kBodyEnd);
}

int MetafileRegion::read(TSRY_FILE* file) {
  if (file == nullptr) return 0;
  char line[256];
  if (readrec(file, line)) return 0;
  int height = 0, width = 0, border = 0, map_mode = 0, y = 0, x = 0;
  long count = 0;
  if (std::sscanf(line, "%d %d %ld %d %d %d %d", &height, &width, &count, &border, &map_mode, &y, &x) != 7)
    return 0;
  if (height < 0 || width < 0 || map_mode < MM_TEXT || map_mode > MM_ANISOTROPIC) return 0;
  metafile_.reset();
  SetFlag(kRegionEmptyFlag, kRegionEmptyFlag);
  std::unique_ptr<ts_metafile> m = read_metafile_bits(file, count, map_mode);
  if (!m) return 0;
  const int32_t mode = map_mode == MM_ISOTROPIC || map_mode == MM_ANISOTROPIC ? MM_HIMETRIC : map_mode;
  DEVPOINT natural{x, y};
  if (!device_to_logical(mode, kScreenDpi, kScreenDpi, &natural, 1)) return 0;
  m->set_width(natural.x);
  m->set_height(natural.y);
  metafile_ = std::move(m);
  mark_filled();
  extent_width_ = width;
  extent_height_ = height;
  ShowBorder(border);
  return 1;
}
