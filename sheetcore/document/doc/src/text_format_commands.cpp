// Formatting commands on a text region's selection.
#include "text_format_commands.h"

#include <algorithm>
#include <memory>

#include "sheetcore/text_command_hooks.h"
#include "sheetcore/text_region.h"

namespace {

struct Range {
  int32_t start = 0, end = 0;
};

Range selected(TextRegion& region) {
  std::unique_ptr<Selection> s = region.GetCurrentSelection();
  const auto* t = dynamic_cast<const txtSelection*>(s.get());
  if (t == nullptr) return {};
  const auto size = static_cast<size_t>(region.get_size());
  const size_t a = std::min(t->start(), size), b = std::min(std::max(t->start(), t->end()), size);
  return {static_cast<int32_t>(a), static_cast<int32_t>(b)};
}

}  // namespace

int tsSELECTED_TEXT_PARPROPS_CMD(TextRegion& region, const ParPropData& props) {
  if (TextCommandHooks* h = text_command_hooks()) return h->paragraph_properties(region, props);
  const Range r = selected(region);
  return region.set_parprop(r.start, r.end, props);
}

int tsBULLET_MODE_CMD(TextRegion& region, int mode) {
  if (TextCommandHooks* h = text_command_hooks()) return h->bullet_mode(region, mode);
  const Range r = selected(region);
  int values[6] = {-1, -1, -1, -1, -1, -1};
  TextStyle* style = nullptr;
  int current = -1;
  if (region.get_size() > 0 &&
      region.parprops().range_parprops(r.end - r.start, values, nullptr, &style, r.start, 0) != 0)
    current = values[5];
  ParPropData props;
  props.set_bullet(current == mode ? 0 : mode);
  return region.set_parprop(r.start, r.end, props);
}

int tsSET_TEXT_STYLE(TextRegion& region, TextStyle* style) {
  if (style == nullptr) return 0;
  if (TextCommandHooks* h = text_command_hooks()) return h->text_style(region, style);
  ParPropData props;
  props.set_style(style);
  return tsSELECTED_TEXT_PARPROPS_CMD(region, props);
}

int tsAPPLY_FONTINFO_CMD(TextRegion& region, const int values[9]) {
  if (TextCommandHooks* h = text_command_hooks()) return h->character_properties(region, values);
  const Range r = selected(region);
  if (r.end == r.start) return 1;
  return region.set_chrprop(r.start, r.end, values);
}
