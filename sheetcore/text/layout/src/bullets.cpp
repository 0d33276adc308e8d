// Bullets and numbers of paragraphs: their text, font and the room they take.
#include <algorithm>
#include <cstdio>

#include "sheetcore/gui_service.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"
#include "text_metrics.h"

namespace textlayout {

namespace {

constexpr int kBulletGlyph = 0xB7;
constexpr int kSymbolCharset = 2;

// Just after the CR before the position (the whole text is not copied: numbered lists walk
// back paragraph by paragraph).
int32_t paragraph_start(TextRegion& region, int32_t position) {
  int32_t start = std::clamp(position, 0, region.get_size());
  while (start > 0 && region.characters().char_at(start - 1) != '\r') --start;
  return start;
}

}  // namespace

std::string fill_bullet_number(TextRegion& region, int32_t position) {
  int count = 0;
  for (int32_t at = position; at >= 0;) {
    if (par_values(region, at).bullet != 2) break;
    ++count;
    at = paragraph_start(region, at) - 1;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%d.", count);
  return text;
}

std::string get_bullet_text_and_font(TextRegion& region, int32_t position, int kind, int& family) {
  if (kind == 1) {
    GUIService* gui = region.pGUIService();
    family = gui != nullptr ? gui->get_fmlyid("Symbol", 0, kSymbolCharset) : 0;
    return std::string(1, static_cast<char>(kBulletGlyph));
  }
  family = char_values(region, paragraph_start(region, position), 1).fmly;
  return fill_bullet_number(region, position);
}

int bullet_extra(TextRegion& region, dspIC* ic, int32_t position) {
  const ParValues par = par_values(region, position);
  if (par.bullet <= 0) return 0;
  const int32_t start = paragraph_start(region, position);
  CharValues values = char_values(region, start, 1);
  int family = 0;
  const std::string text = get_bullet_text_and_font(region, position, par.bullet, family);
  values.fmly = family;
  const int width = measure_text(region, ic, values, text.data(), static_cast<int>(text.size()), 0, {}).width;
  const int q = std::max(pixels_per_inch() / 4, 1);
  return std::max(q, (width + q - 1) / q * q);
}

int last_line_bullet_transition(TextRegion& region, dspIC* ic, int& x) {
  const int32_t total = region.get_size();
  const std::vector<WrapData> lines = lines_of(region);
  if (lines.empty()) return 0;
  const int last_bullet = par_values(region, lines.back().start()).bullet;
  const int end_bullet = par_values(region, total).bullet;
  if (last_bullet == end_bullet) return 0;
  x = end_bullet > 0 ? bullet_extra(region, ic, total) : 0;
  return 1;
}

}  // namespace textlayout
