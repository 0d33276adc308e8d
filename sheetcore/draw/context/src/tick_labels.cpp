#include "draw/tick_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "display/label_format.h"
#include "draw/graphics_context.h"
#include "draw/font_scope.h"

bool format_tick_label(double value, std::string& buffer, const TickLabelFormat& format) {
  const size_t start = buffer.size();
  bool minus = false;
  if (value < 0 && std::fabs(value) >= std::pow(10.0, -format.zero_exponent)) {
    buffer += '-';
    minus = true;
  }
  std::string number;
  const int exponent = format_radix_number(std::fabs(value), number, format.radix, format.digits,
                                           format.threshold, format.zero_exponent, format.trailing_zeros);
  if (!number.empty() && number[0] == '0' && (number.size() < 2 || number[1] != '.')) {
    buffer.resize(start);
    return minus;
  }
  buffer += number;
  if (exponent != 0) {
    char tail[32];
    std::snprintf(tail, sizeof tail, "%c10[%d]", TICK_TIMES, exponent);
    buffer += tail;
    return true;
  }
  return buffer.size() > start;
}

namespace {

int text_width(dspIC* ic, const std::string& s) {
  return s.empty() ? 0 : ic->CurrentTextWidth(s.c_str(), static_cast<int>(s.size()));
}

// Enters or leaves a script level of the display format, the style selected again.
void shift_script_level(dspIC* ic, int by) {
  DisplayFormat* f = ic->get_display_format();
  if (!f) return;
  f->script_level = std::max(0, f->script_level + by);
  ic->dSetCurrentFont(FONT_CONSTANTS);
}

}  // namespace

void measure_tick_label(dspIC* ic, const char* label, int* width, int* height) {
  const int h = ic->CharPixelsHigh(), w = ic->CharPixelsWide();
  const int unit = 6 * std::max(h / 16, 1);
  int total = 0, a = 0;
  bool exponent = false;
  std::string run;
  for (const char* p = label; *p; ++p) {
    const char c = *p;
    if (c == ' ' || c == '-') {
      total += text_width(ic, run) + unit;
      run.clear();
    } else if (c == '[') {
      total += text_width(ic, run);
      run.clear();
      a = ic->CharPixelsAscent();
      exponent = true;
    } else if (c == ']') {
      total += text_width(ic, run) + w / 2;
      run.clear();
    } else {
      run += c;
    }
  }
  total += text_width(ic, run);
  if (width) *width = total;
  if (height) *height = exponent ? a + ic->CharPixelsDescent() + h / 2 : h;
}

void draw_tick_label(dspGraphicsContext* gc, int y, int x, const char* label, bool blanking) {
  DisplayFormat* format = gc->get_display_format();
  const int saved_level = format ? format->script_level : 0;
  {
    FontStyleScope scope(gc);
    scope.use(FONT_CONSTANTS);
    const int h = gc->CharPixelsHigh(), w = gc->CharPixelsWide();
    const int a = gc->CharPixelsAscent(), d = gc->CharPixelsDescent();
    const int weight = std::max(h / 16, 1);
    const bool quoted = label[0] == '"';
    std::string run;
    auto flush = [&] {
      if (run.empty()) return;
      gc->drawString(x, y, run.c_str());
      x += text_width(gc, run);
      run.clear();
    };
    for (const char* p = label; *p; ++p) {
      const char c = *p;
      if (c == TICK_TIMES) {
        flush();
        if (blanking) gc->drawString(x, y, "  ");
        gc->q_op_str(x + text_width(gc, ".") / 2 + 1, y - h / 4, ".");
        x += w;
      } else if (c == ' ') {
        flush();
        x += text_width(gc, "-");
      } else if (c == '+') {
        if (!run.empty() && run[0] != '-') x += text_width(gc, "-");
        flush();
        gc->q_op_str(x, y, "+");
        x += w;
      } else if (c == '-') {
        flush();
        if (blanking) gc->drawString(x, y, "  ");
        const int sy = y + d / 2 - a / 2 - 1;
        gc->q_stroke({x, sy}, {x + w, sy}, weight);
        x += 6 * weight;
      } else if (c == '[' && !quoted) {
        flush();
        shift_script_level(gc, 1);
        y -= h / 2;
      } else if (c == ']' && !quoted) {
        flush();
        x += w / 2;
        shift_script_level(gc, -1);
        y += h / 2;
      } else {
        run += c;
      }
    }
    if (!run.empty()) gc->drawString(x, y, run.c_str());
    if (format) format->script_level = saved_level;
  }
}
