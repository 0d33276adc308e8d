// The current header and footer records: stored form, emptiness, printing and pictures; the
// field codes and the loading of plain parts.
#include <cstring>

#include "bitmaps/dibitmap.h"
#include "locators/locator.h"
#include "platform/message_texts.h"
#include "platform/windows_path.h"
#include "platform_services/date_time_texts.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/page_model.h"
#include "sheetcore/picture_serial.h"
#include "sheetcore/rich_edit.h"

TS_IMPLEMENT_SERIAL(CHeaderFooter, tsObject, 2);
TS_CATALOGUE_SCHEMAS(CHeaderFooter);

namespace {

std::unique_ptr<ts_dibitmap> copy_bitmap(const ts_dibitmap* source) {
  if (source == nullptr || !source->IsValid()) return nullptr;
  auto copy = std::make_unique<ts_dibitmap>();
  if (!copy->attach(source->block())) return nullptr;
  return copy;
}

// Replaces every occurrence, searching on after each replacement.
void replace_code(RichEditControl& control, const std::string& code, const std::string& replacement) {
  for (int at = control.find_text(code, 0); at >= 0; at = control.find_text(code, control.selection_end())) {
    control.set_selection(at, at + static_cast<int>(code.size()));
    control.replace_selection(replacement);
  }
}

bool has_file(docDocument* document) { return document != nullptr && !document->get_file_name().empty(); }

std::string file_path_text(const Locator& file) {
  std::string text;
  file.WriteNoProtocol(text, 0);
  return text;
}

void load_part(docDocument* document, RichEditControl& control, const CHeaderFooter& record, int which) {
  control.clear_all();
  const std::string& text = record.text[static_cast<size_t>(which)];
  if (record.plain != 0) {
    load_plain_part(document, control, record.kind, which, text);
  } else {
    control.stream_in_rtf(text);
  }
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

void CHeaderFooter::find_empty_parts(docDocument* document, RichEditControl& control) {
  for (int p = 0; p < 3; ++p) {
    int& is_empty = empty[static_cast<size_t>(p)];
    is_empty = 1;
    if (picture(p) != nullptr) {
      is_empty = 0;
      continue;
    }
    if (text[static_cast<size_t>(p)].empty()) continue;
    load_part(document, control, *this, p);
    if (control.text_length() > 0) is_empty = 0;
  }
}

void CHeaderFooter::print_parts(docDocument* document, RichEditControl& control, FormatRange& range,
                                const PageNumbers& numbers) {
  for (int p = 0; p < 3; ++p) {
    if (empty[static_cast<size_t>(p)] != 0 || text[static_cast<size_t>(p)].empty()) continue;
    load_part(document, control, *this, p);
    expand_field_codes(document, control, numbers);
    if (range.model != nullptr) {
      int first = 0, last = 0;
      column_span(p, &first, &last);
      range.rect = range.model->part_rect(kind, first, last);
    }
    if (range.target != nullptr) control.format_range(range.target, range.rect);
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

// ---- field codes

void expand_field_codes(docDocument* document, RichEditControl& control, const PageNumbers& numbers) {
  const bool file = has_file(document);
  const char* untitled = Msg("Untitled");
  std::string name = untitled, path = untitled, file_date = print_date_text(), file_time = print_time_text();
  if (file) {
    const Locator& where = document->get_file_name();
    name = where.GetFile() + "." + where.GetExtension();
    // A file's folder as this system writes paths; a web location's as it stands.
    path = where.IsRemote() ? where.GetPath() : ts::windows_to_posix_path(where.GetPath());
    file_date = file_date_text(file_path_text(where));
    file_time = file_time_text(file_path_text(where));
  }
  const std::pair<const char*, std::string> codes[] = {
      {"{f}", name},
      {"{p}", path},
      {"{n}", std::to_string(numbers.page)},
      {"{nn}", std::to_string(numbers.count)},
      {"{d}", print_date_text()},
      {"{t}", print_time_text()},
      {"{fd}", file_date},
      {"{ft}", file_time},
      {"{image}", ""},
  };
  for (const auto& [code, replacement] : codes) replace_code(control, code, replacement);
}

void load_plain_part(docDocument* document, RichEditControl& control, int kind, int which, const std::string& text) {
  static constexpr ParaAlign aligns[3] = {ParaAlign::left, ParaAlign::centre, ParaAlign::right};
  control.set_paragraph_alignment(aligns[which >= 0 && which < 3 ? which : 0]);
  RichCharFormat format;
  if (document != nullptr) {
    char face[FACE_SIZE] = {};
    int points = 0, bold = 0, italic = 0, underline = 0, color = 0;
    document->font_styles().get_font_info(kind == 0 ? FONT_HEADER : FONT_FOOTER, face, &points, &bold, &italic,
                                          &underline, &color);
    if (face[0] != '\0') format.face = face;
    if (points > 0) format.size_twips = points * 20;
    format.bold = bold != 0;
    format.italic = italic != 0;
  }
  control.set_default_char_format(format);
  control.replace_selection(text);
}
