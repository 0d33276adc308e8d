// The font texts of documents: configuration font lines, style-name lines and the HTML font
// attribute. Faces and names always fit their fields, and what was read writes and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/font_styles.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

font_style_list& styles() {
  static bool ready = [] {
    set_font_face_source(make_fixed_face_source({{"Times New Roman", 0, {}},
                                                 {"Arial", 0, {}},
                                                 {"Courier New", 0, {}},
                                                 {"Symbol", SYMBOL_CHARSET, {}},
                                                 {"Fixedsys", 0, {9, 12}}}));
    build_font_face_table();
    return true;
  }();
  (void)ready;
  static font_style_list list;
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  font_style_list& list = styles();
  list.init_ts_fonts();

  font_line line;
  const int n = parse_font_info(text.c_str(), &line);
  require(n >= 0 && n <= 7 && std::strlen(line.family) < FACE_SIZE);
  if (n >= 6) {
    list.set_font_info(line.id, line.family, line.points, line.bold, line.italic, line.underline,
                       line.color);
    font_line again;
    require(parse_font_info(format_font_info(line).c_str(), &again) == 7);
  }
  char name[FACE_SIZE];
  int id = -1;
  if (parse_font_style_name(text.c_str(), &id, name) == 2) list.set_style_name(id, name);

  list.read_font_html(text.c_str());
  for (int i = 0; i < FONT_STYLE_COUNT; ++i) {
    require(std::strlen(list[i].face) < FACE_SIZE);
    require(std::string(list.get_style_name(i)).size() < FACE_SIZE);
  }
  const std::string html = list.write_font_html();
  font_style_list other;
  other.init_ts_fonts();
  other.read_font_html(html.c_str());
  list.write_font_info(".CMD ");
  return 0;
}
