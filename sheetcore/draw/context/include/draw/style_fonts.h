// The font description of a math font style at a script level: what every binding makes the
// style's font from.
#pragma once

#include "draw/gdi_records.h"

struct font_style;

inline constexpr uint8_t OUT_TT_PRECIS = 4;
inline constexpr uint8_t OUT_TT_ONLY_PRECIS = 7;

// Level 0 is the base size, 1 and 2 the smaller ones (their height 0 falls back to the base).
// Vertical text for rotated styles; TrueType-only output for the operator and symbol styles.
LOGFONT style_log_font(const font_style& style, int script_level);
