// The size of a line of text in a font face at a pixel height, as a canvas draws it: the
// advances of its glyphs and the font's line height (ascent plus descent), read from the face's
// font file. A face without a readable file gets an estimate (half the height a character).
#pragma once

#include <string>
#include <string_view>

namespace plot3d {

struct TextExtent {
  int width = 0;
  int height = 0;
  friend bool operator==(const TextExtent&, const TextExtent&) = default;
};

// `pixel_height` is the font's em height; `file` (when not empty) is read instead of the face's.
TextExtent measure_text(const std::string& face, int pixel_height, std::string_view utf8,
                        const std::string& file = {});

}  // namespace plot3d
