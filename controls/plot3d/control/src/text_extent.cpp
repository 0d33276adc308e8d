#include "plot3d/text_extent.h"

#include <cmath>
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "plot3d/font_lists.h"

namespace plot3d {
namespace text_extent_measure {

// The next code point of UTF-8 text; a stray byte counts as one character.
char32_t next_code_point(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t c = more == 3 ? b & 0x07u : more == 2 ? b & 0x0Fu : more == 1 ? b & 0x1Fu : b;
  for (; more > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --more)
    c = c << 6 | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
  return c;
}

size_t code_point_count(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) next_code_point(s, i);
  return n;
}

TextExtent estimate(int pixel_height, std::string_view utf8) {
  const double chars = static_cast<double>(code_point_count(utf8));
  return {static_cast<int>(std::lround(chars * pixel_height / 2.0)), static_cast<int>(std::lround(pixel_height * 1.15))};
}

class Face {
 public:
  bool open(const std::string& file) {
    if (file.empty() || FT_Init_FreeType(&library_) != 0) return false;
    return FT_New_Face(library_, file.c_str(), 0, &face_) == 0;
  }
  ~Face() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }
  FT_Face get() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace text_extent_measure

TextExtent measure_text(const std::string& face, int pixel_height, std::string_view utf8, const std::string& file) {
  using namespace text_extent_measure;
  if (pixel_height <= 0) return {};
  Face ft;
  if (!ft.open(file.empty() ? font_file_for_face(face, 400) : file) ||
      FT_Set_Pixel_Sizes(ft.get(), 0, static_cast<FT_UInt>(pixel_height)) != 0)
    return estimate(pixel_height, utf8);
  int64_t advance = 0;  // 26.6 fixed point
  for (size_t i = 0; i < utf8.size();) {
    const char32_t c = next_code_point(utf8, i);
    if (FT_Load_Char(ft.get(), c, FT_LOAD_DEFAULT) == 0) advance += ft.get()->glyph->advance.x;
  }
  const FT_Size_Metrics& m = ft.get()->size->metrics;
  return {static_cast<int>((advance + 32) >> 6), static_cast<int>((m.ascender - m.descender + 32) >> 6)};
}

}  // namespace plot3d
