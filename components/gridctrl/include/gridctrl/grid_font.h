// A table's fonts as stored font descriptions (60 bytes each) and the text measurer the table
// lays itself out with: one the host gives, or a fixed-pitch estimate from the font's height.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lwfc/control_interfaces.h"

struct GridFont {
  int32_t height = -12;  // pixels; negative: the character height
  int32_t width = 0, escapement = 0, orientation = 0, weight = 400;
  uint8_t italic = 0, underline = 0, strike_out = 0, char_set = 0;
  uint8_t out_precision = 0, clip_precision = 0, quality = 0, pitch_and_family = 0;
  char face[32] = "Arial";

  static constexpr size_t kStoredSize = 60;
  std::array<uint8_t, kStoredSize> to_bytes() const;
  // The description in 60 bytes; the face ends at its first NUL (always terminated).
  static GridFont from_bytes(const uint8_t* bytes);
  // The same face with the height scaled (the small font of exponents: 0.89).
  GridFont scaled(double factor) const;
  bool operator==(const GridFont&) const = default;
};

// A font as the text of a property sheet's font field: "height;weight;italic;face" (height in
// pixels, negative for the character height; weight 1 to 1000; italic 0 or 1; a face of 1 to 31
// bytes). The rest of the description is kept from `base`; false (and `out` unchanged) for any
// other text.
std::string font_field_text(const GridFont& font);
// The tables' named property of their main font, in that text.
inline constexpr const char* kFontProperty = "Font";
bool font_from_field_text(std::string_view text, const GridFont& base, GridFont& out);

// Arial 9 pt and 7.5 pt at 96 pixels per inch.
GridFont default_main_font();
GridFont default_small_font();

class GridTextMeasure {
 public:
  virtual LWSize extent(const GridFont& font, std::string_view text) const = 0;

 protected:
  ~GridTextMeasure() = default;
};

// Every character as wide as 0.55 of the font's height, lines 1.2 times the height.
const GridTextMeasure& fixed_pitch_measure();
