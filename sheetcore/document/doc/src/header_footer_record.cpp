// The current header and footer records: stored form, copies and picture placement.
#include "bitmaps/dibitmap.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/picture_serial.h"

TS_IMPLEMENT_CATALOGUED(CHeaderFooter, tsObject, 2);

namespace {

std::unique_ptr<ts_dibitmap> copy_bitmap(const ts_dibitmap* source) {
  if (source == nullptr || !source->IsValid()) return nullptr;
  auto copy = std::make_unique<ts_dibitmap>();
  if (!copy->attach(source->block())) return nullptr;
  return copy;
}

}  // namespace

CHeaderFooter::CHeaderFooter() = default;
CHeaderFooter::CHeaderFooter(int k) : kind(k) {}
CHeaderFooter::~CHeaderFooter() = default;

CHeaderFooter::CHeaderFooter(const CHeaderFooter& other) : tsObject() { *this = other; }

CHeaderFooter& CHeaderFooter::operator=(const CHeaderFooter& other) {
  if (this == &other) return *this;
  empty = other.empty;
  kind = other.kind;
  text = other.text;
  plain = other.plain;
  full_width = other.full_width;
  for (int p = 0; p < 3; ++p) set_image(p, other.picture(p));
  return *this;
}

void CHeaderFooter::set_image(int which, const ts_dibitmap* bitmap) {
  pictures_.at(static_cast<size_t>(which)) = copy_bitmap(bitmap);
}

void CHeaderFooter::column_span(int which, int* first, int* last) const {
  if (full_width != 0) {
    *first = 0;
    *last = 2;
  } else {
    *first = *last = which;
  }
}

int CHeaderFooter::image_rect(int which, const shpRect& area, shpRect* part_rect, shpRect* picture_rect) const {
  const ts_dibitmap* bitmap = picture(which);
  if (bitmap == nullptr) return 0;
  const int third = (area.right() - area.left() + 1) / 3;
  int first = 0, last = 0;
  column_span(which, &first, &last);
  const int left = area.left() + first * third;
  const int span = (last - first + 1) * third;
  const int right = left + span - 1;
  const int w = static_cast<int>(bitmap->Width());
  int x = left;
  if (which == PART_CENTRE) x = left + span / 2 - w / 2;
  if (which == PART_RIGHT) x = right - w;
  if (part_rect != nullptr) *part_rect = shpRect(left, area.top(), right, area.bottom());
  if (picture_rect != nullptr)
    *picture_rect = shpRect(x, area.top(), x + w, area.top() + static_cast<int>(bitmap->Height()));
  return 1;
}

void CHeaderFooter::write(tsArchive& ar, uint16_t) const {
  ar.Write_Bits(plain);
  ar << static_cast<int32_t>(kind);
  for (const std::string& t : text) ar.Write_String(t);
  if (ar.GetSchema() >= 1) {
    ar.Write_Bits(picture(0) != nullptr, picture(1) != nullptr, picture(2) != nullptr);
    for (int p = 0; p < 3; ++p) {
      if (picture(p) == nullptr) continue;
      SerialBitmap stored;
      stored.assign(*pictures_[static_cast<size_t>(p)]);
      ar.WriteObject(stored);
    }
  }
  if (ar.GetSchema() >= 2) ar.Write_Bits(full_width);
}

void CHeaderFooter::read(tsArchive& ar, uint16_t) {
  const uint16_t schema = ar.GetSchema();
  int is_plain = 0;
  ar.Read_Bits(is_plain);
  int32_t stored_kind = -1;
  ar >> stored_kind;
  std::array<std::string, 3> texts;
  for (std::string& t : texts) t = ar.Read_String();
  std::array<std::unique_ptr<ts_dibitmap>, 3> pictures;
  if (schema >= 1) {
    int has[3] = {0, 0, 0};
    ar.Read_Bits(has[0], has[1], has[2]);
    for (int p = 0; p < 3; ++p) {
      if (has[p] == 0) continue;
      SerialBitmap stored;
      ar.ReadObject(stored);
      pictures[static_cast<size_t>(p)] = stored.make_bitmap();
    }
  }
  int wide = 0;
  if (schema >= 2) ar.Read_Bits(wide);
  plain = is_plain != 0 ? 1 : 0;
  kind = stored_kind >= -1 && stored_kind <= 3 ? stored_kind : -1;
  text = std::move(texts);
  pictures_ = std::move(pictures);
  full_width = wide != 0 ? 1 : 0;
}
