// Printing the current header and footer records through a rich-edit control: the emptiness
// pass, the printed parts, the field codes and the loading of plain parts.
#include <cstring>

#include "locators/locator.h"
#include "platform/message_texts.h"
#include "platform/windows_path.h"
#include "platform_services/date_time_texts.h"
#include "sheetcore/document.h"
#include "sheetcore/header_footer.h"
#include "sheetcore/page_model.h"
#include "sheetcore/rich_edit.h"

namespace {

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
