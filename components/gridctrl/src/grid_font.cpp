#include "gridctrl/grid_font.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace gridfont {

void put32(uint8_t* at, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t get32(const uint8_t* at) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(at[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

class FixedPitch final : public GridTextMeasure {
 public:
  LWSize extent(const GridFont& font, std::string_view text) const override {
    // Heights out of reason (a damaged description) measure as the largest sane one.
    const double h = std::min(std::fabs(static_cast<double>(font.height == 0 ? 12 : font.height)), 1000.0);
    int32_t characters = 0;
    for (char c : text)
      if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;  // UTF-8 lead bytes
    const auto advance = static_cast<int32_t>(std::lround(h * 0.55));
    const int64_t width = int64_t{characters} * std::max(advance, 1);
    return {static_cast<int32_t>(std::min<int64_t>(width, INT32_MAX)),
            std::max<int32_t>(1, static_cast<int32_t>(std::lround(h * 1.2)))};
  }
};

// A whole number of [low, high] that is all of `text`.
bool field_number(std::string_view text, int32_t low, int32_t high, int32_t& out) {
  int32_t v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < low || v > high) return false;
  out = v;
  return true;
}

}  // namespace gridfont

std::string font_field_text(const GridFont& font) {
  const size_t face = strnlen(font.face, sizeof font.face);
  return std::to_string(font.height) + ';' + std::to_string(font.weight) + ';' + (font.italic != 0 ? '1' : '0') + ';' +
         std::string(font.face, face);
}

bool font_from_field_text(std::string_view text, const GridFont& base, GridFont& out) {
  std::string_view parts[3];
  for (std::string_view& part : parts) {
    const size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) return false;
    part = text.substr(0, semicolon);
    text.remove_prefix(semicolon + 1);
  }
  int32_t height = 0, weight = 0, italic = 0;
  if (!gridfont::field_number(parts[0], -1000, 1000, height) || height == 0 ||
      !gridfont::field_number(parts[1], 1, 1000, weight) || !gridfont::field_number(parts[2], 0, 1, italic) ||
      text.empty() || text.size() >= sizeof base.face || text.find('\0') != std::string_view::npos)
    return false;
  GridFont made = base;
  made.height = height;
  made.width = 0;
  made.weight = weight;
  made.italic = static_cast<uint8_t>(italic);
  std::memset(made.face, 0, sizeof made.face);
  std::memcpy(made.face, text.data(), text.size());
  out = made;
  return true;
}

std::array<uint8_t, GridFont::kStoredSize> GridFont::to_bytes() const {
  std::array<uint8_t, kStoredSize> out{};
  gridfont::put32(&out[0], height);
  gridfont::put32(&out[4], width);
  gridfont::put32(&out[8], escapement);
  gridfont::put32(&out[12], orientation);
  gridfont::put32(&out[16], weight);
  const uint8_t flags[8] = {italic, underline, strike_out, char_set, out_precision, clip_precision, quality,
                            pitch_and_family};
  std::memcpy(&out[20], flags, 8);
  std::memcpy(&out[28], face, 32);
  return out;
}

GridFont GridFont::from_bytes(const uint8_t* b) {
  GridFont f;
  f.height = gridfont::get32(b);
  f.width = gridfont::get32(b + 4);
  f.escapement = gridfont::get32(b + 8);
  f.orientation = gridfont::get32(b + 12);
  f.weight = gridfont::get32(b + 16);
  f.italic = b[20], f.underline = b[21], f.strike_out = b[22], f.char_set = b[23];
  f.out_precision = b[24], f.clip_precision = b[25], f.quality = b[26], f.pitch_and_family = b[27];
  std::memcpy(f.face, b + 28, 32);
  f.face[31] = 0;
  // A height no screen font has is not believed.
  if (f.height < -1000 || f.height > 1000) f.height = default_main_font().height;
  return f;
}

GridFont GridFont::scaled(double factor) const {
  GridFont f = *this;
  f.height = static_cast<int32_t>(std::lround(height * factor));
  if (f.height == 0) f.height = height < 0 ? -1 : 1;
  return f;
}

GridFont default_main_font() { return GridFont{}; }

GridFont default_small_font() {
  GridFont f;
  f.height = -10;
  return f;
}

const GridTextMeasure& fixed_pitch_measure() {
  static const gridfont::FixedPitch measure;
  return measure;
}
