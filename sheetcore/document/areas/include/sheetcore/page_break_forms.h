// The shape of a page break and its web-page form.
#pragma once

#include <string>

#include "sheetcore/geometry.h"

// A page break inserted below `at`: full width, one grid unit high, its align-point y kept.
shpBox page_break_box(const shpBox& at, int32_t grid_height);
// The shape the page-break key gives an existing break (before it is anchored in place).
shpBox page_break_key_shape(int32_t grid_height);
// Whether a key code is the page-break key.
bool is_page_break_key(int code);
// The raw HTML of a page break at its top-left corner: kind and place, no size.
std::string page_break_html(int32_t top, int32_t left);
