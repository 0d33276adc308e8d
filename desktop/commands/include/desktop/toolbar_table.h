#pragma once
// The toolbars as data: each bar's resource number, settings name, title and buttons (command
// numbers, 0 a separator). No Qt here.
#include <span>
#include <string_view>

namespace desk {

// The standard bar's zoom list stands on this command's place among its buttons.
inline constexpr int ZOOM_LIST_COMMAND = 15019;

struct ToolbarInfo {
  int id;                  // resource number; the bar's toggle command is id + 0x8000
  std::string_view name;   // object and settings name
  std::string_view title;
  std::span<const int> buttons;
  bool customisable;
};

std::span<const ToolbarInfo> toolbar_table();
const ToolbarInfo* find_toolbar(int id);

// The toggle command of a bar (its window id): the resource number + 0x8000.
constexpr int toolbar_command(int toolbar_id) { return toolbar_id + 0x8000; }

// Where a floating bar with this index among floating bars starts: 300 left of the work area's
// right edge and 128 below its top, each further bar 12 right and 16 lower.
struct FloatOrigin {
  int x, y;
};
constexpr FloatOrigin float_origin(int index, int work_right, int work_top) {
  return {work_right - 300 + 12 * index, work_top + 128 + 16 * index};
}

}  // namespace desk
