#include "sheetcore/page_break_forms.h"

#include "sheetcore/coordinate_space.h"

shpBox page_break_box(const shpBox& at, int32_t grid_height) {
  const int32_t top = at.bottom();
  return shpBox(0, top, 8000, saturated_int32(int64_t{top} + grid_height), 0, at.alignPtY());
}

shpBox page_break_key_shape(int32_t grid_height) { return shpBox(0, 0, 8000, grid_height, 0, 0); }

bool is_page_break_key(int code) { return code == -250 || code == -82; }

std::string page_break_html(int32_t top, int32_t left) {
  return "<div tsd:region=\"PAGEBREAK\" STYLE=\"position:absolute;top:" + std::to_string(top) +
         ";left:" + std::to_string(left) + ";\"></div>\n";
}
