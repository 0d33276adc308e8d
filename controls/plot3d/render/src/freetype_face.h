// A FreeType library and face opened from a font file, released on every way out.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace plot3d {

struct FreetypeFace {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // Opens the file's first face; false when the file cannot be read as a font.
  bool open(const std::string& file) {
    return !file.empty() && FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0;
  }
  FreetypeFace() = default;
  FreetypeFace(const FreetypeFace&) = delete;
  FreetypeFace& operator=(const FreetypeFace&) = delete;
  ~FreetypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

}  // namespace plot3d
