#include "text_geometry.h"

#include <algorithm>

#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"

namespace txt {

InsertPoint point_at(TextRegion& region, int32_t pos) {
  InsertPoint ip(std::clamp<int32_t>(pos, 0, region.get_size()), 0, 0, 0);
  textlayout::find_coordinates_from_position(region, nullptr, ip);
  return ip;
}

int32_t position_at(TextRegion& region, int32_t x, int32_t y) {
  InsertPoint ip(-1, x, y, 0);
  textlayout::find_position_from_coordinates(region, nullptr, ip);
  return std::clamp<int32_t>(ip.pos, 0, region.get_size());
}

int32_t line_start(TextRegion& region, int32_t pos) {
  textlayout::ensure_wrapped(region, nullptr);
  if (region.get_size() == 0) return 0;
  return region.lines().run_start(std::clamp<int32_t>(pos, 0, region.get_size()), 1);
}

int32_t line_end(TextRegion& region, int32_t pos) {
  textlayout::ensure_wrapped(region, nullptr);
  if (region.get_size() == 0) return 0;
  return region.lines().run_end(std::clamp<int32_t>(pos, 0, region.get_size()), 1);
}

void rewrap(TextRegion& region, int all) {
  region.set_needs_rewrap(1);
  textlayout::wrap_lines(region, nullptr, all, true);
}

}  // namespace txt
