// Widths, caret positions and vertical metrics of identifiers whose escaped characters (a
// backslash before each) are drawn in the Symbol style.
#pragma once

class dspIC;

inline constexpr int NAME_WHOLE = -999;     // count: the whole name
inline constexpr int NAME_NOTHING = -9999;  // count giving 0; also "no position"

// The width of the first `count` characters (an escaped pair counts as one) in style `font` at
// `script_level`; overhangs are the first character's A and the last one's C width when asked.
int measure_name_width(dspIC* ic, int count, const char* name, int font, int script_level,
                       int* left_overhang = nullptr, int* right_overhang = nullptr);
// The number of characters whose width is nearest to the offset (the first wins a tie);
// NAME_NOTHING when the offset is not positive.
int name_pixel_to_char(dspIC* ic, int pixel_offset, const char* name, int font, int script_level);
// The height of the identifier's line; ascent and descent through the pointers.
int name_vertical_metrics(dspIC* ic, const char* name, int* ascent, int* descent);
