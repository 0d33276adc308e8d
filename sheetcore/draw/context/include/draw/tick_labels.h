// Axis tick labels of graphs: the label text of a value (an exponent written as escape, "10",
// "[exponent]"), its size and its drawing with the exponent raised one script level.
#pragma once

#include <string>

class dspIC;
class dspGraphicsContext;

inline constexpr char TICK_TIMES = 27;  // the multiplication dot before "10[...]"

struct TickLabelFormat {
  char radix = 'd';        // 'd', 'h', 'o' (either case)
  int digits = 3;          // precision
  int threshold = 3;       // exponential threshold
  int zero_exponent = 15;  // magnitudes below 10^-zero_exponent count as zero
  bool trailing_zeros = false;
};

// Appends the label of `value` to `buffer`; whether text was added. A label that would start
// with "0" not followed by "." is taken back (the result is then whether a "-" was written).
bool format_tick_label(double value, std::string& buffer, const TickLabelFormat& format);
// The label's width and height in the current font.
void measure_tick_label(dspIC* ic, const char* label, int* width, int* height);
// Draws the label from (x, y) in the constants style, the exponent one script level smaller;
// with `blanking` blanks are drawn before the multiplication dot and minus signs.
void draw_tick_label(dspGraphicsContext* gc, int y, int x, const char* label, bool blanking);
