#include "item_list.h"

#include <algorithm>

namespace forms::item_list {

namespace {
constexpr uintptr_t kItemKeyUp = 0x26, kItemKeyDown = 0x28;
constexpr uint32_t kItemHighlight = lw_rgb(0, 120, 215);
}  // namespace

std::optional<int32_t> arrow_choice(uint32_t message, uintptr_t key, const FormWindow* w) {
  if (message != LWM_KEYDOWN || w == nullptr) return std::nullopt;
  const int32_t sel = w->cur_sel;
  if (key == kItemKeyUp) return sel < 0 ? 0 : sel - 1;
  if (key == kItemKeyDown) return sel + 1;
  return std::nullopt;
}

void draw(ILWCanvas& canvas, const FormWindow& w, const LWRect& box, uint32_t text_colour) {
  for (int32_t i = std::max(0, w.top_index); i < w.count(); ++i) {
    const LWRect item{box.left, box.top + (i - w.top_index) * w.item_height, box.right,
                      box.top + (i - w.top_index + 1) * w.item_height};
    if (item.top >= box.bottom) break;
    const bool selected = i == w.cur_sel;
    if (selected) canvas.FillRect(item, kItemHighlight);
    canvas.Text(item.left + 2, item.top + 1, w.items[static_cast<size_t>(i)].c_str(),
                selected ? lw_rgb(255, 255, 255) : text_colour);
  }
}

}  // namespace forms::item_list
