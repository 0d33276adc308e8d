#include "text_geometry.h"

#include <algorithm>
#include <memory>

#include "draw/graphics_context.h"
#include "sheetcore/text_region.h"
#include "sheettext/text_layout.h"

namespace txt {
namespace {

// Each question measures with a screen context of its own.
std::unique_ptr<dspGraphicsContext> measuring() { return textlayout::screen_measuring_context(); }

}  // namespace

InsertPoint point_at(TextRegion& region, int32_t pos) {
  InsertPoint ip(std::clamp<int32_t>(pos, 0, region.get_size()), 0, 0, 0);
  const auto ic = measuring();
  textlayout::find_coordinates_from_position(region, ic.get(), ip);
  return ip;
}

int32_t position_at(TextRegion& region, int32_t x, int32_t y) {
  InsertPoint ip(-1, x, y, 0);
  const auto ic = measuring();
  textlayout::find_position_from_coordinates(region, ic.get(), ip);
  return std::clamp<int32_t>(ip.pos, 0, region.get_size());
}

int32_t line_start(TextRegion& region, int32_t pos) {
  if (region.get_size() == 0) return 0;
  const auto ic = measuring();
  textlayout::ensure_wrapped(region, ic.get());
  return region.lines().run_start(std::clamp<int32_t>(pos, 0, region.get_size()), 1);
}

int32_t line_end(TextRegion& region, int32_t pos) {
  if (region.get_size() == 0) return 0;
  const auto ic = measuring();
  textlayout::ensure_wrapped(region, ic.get());
  return region.lines().run_end(std::clamp<int32_t>(pos, 0, region.get_size()), 1);
}

void rewrap(TextRegion& region, int all) {
  region.set_needs_rewrap(1);
  const auto ic = measuring();
  textlayout::wrap_lines(region, ic.get(), all, true);
}

}  // namespace txt
