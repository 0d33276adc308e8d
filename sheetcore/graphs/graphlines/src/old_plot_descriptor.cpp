#include <cstdint>
#include <cstring>

#include "graphs/d2_graph_format.h"
#include "graphs/graph_defaults.h"
#include "graphs/graph_format_lines.h"
#include "line_scanner.h"

namespace {

struct LetterStyle {
  char letter;
  int32_t symbol;
  int32_t line_style;
  int32_t type;
};
constexpr LetterStyle kLetters[] = {
    {'X', SYMBOL_XXS, 1, TRACE_LINES},     {'x', SYMBOL_XXS, 0, TRACE_LINES},
    {'P', SYMBOL_PLUSES, 1, TRACE_LINES},  {'p', SYMBOL_PLUSES, 0, TRACE_LINES},
    {'O', SYMBOL_BOX, 1, TRACE_LINES},     {'o', SYMBOL_BOX, 0, TRACE_LINES},
    {'V', SYMBOL_DIAMOND, 1, TRACE_LINES}, {'v', SYMBOL_DIAMOND, 0, TRACE_LINES},
    {'c', SYMBOL_CIRCLE, 1, TRACE_LINES},  {'d', SYMBOL_NONE, 1, TRACE_POINTS},
    {'b', SYMBOL_NONE, 1, TRACE_BAR},      {'s', SYMBOL_NONE, 1, TRACE_STEP},
    {'l', SYMBOL_NONE, 1, TRACE_DRAW},     {'e', SYMBOL_NONE, 1, TRACE_ERROR},
};

LetterStyle style_of(char letter) {
  for (const auto& s : kLetters)
    if (s.letter == letter) return s;
  return {letter, SYMBOL_NONE, 1, TRACE_LINES};
}

void set_style(d2_graph_format& f, int n, const LetterStyle& s) {
  trace2D& t = f.get_trace(n);
  t.symbol = s.symbol;
  t.line_style = s.line_style;
  t.type = s.type;
}

void set_axis(axisFormat& a, int32_t code) {
  a.log_scale = (code & 0xC0) != 0 ? 1 : 0;
  a.grid_lines = (code & 0x3F) > 1 ? 1 : 0;
  a.autoscale = 1;
  a.numbered = 0;
  a.show_markers = 0;
}

}  // namespace

std::unique_ptr<d2_graph_format> read_old_plot_descriptor(DocGraphDefaults* defaults,
                                                          const char* descriptor) {
  auto format = std::make_unique<d2_graph_format>();
  copy_2d_graph_format(format.get(), default_2d_graph_format(defaults, 0));

  int32_t y_code = 0, x_code = 0, half_height = format->height / 2, width = format->width;
  char letters[kTraceCount + 1] = {};
  LineScanner s(descriptor ? descriptor : "");
  if (s.read_int(y_code) && s.expect(',') && s.read_int(x_code) && s.expect(',') &&
      s.read_int(half_height) && s.expect(',') && s.read_int(width) && s.expect(','))
    s.read_word(letters, sizeof letters);

  format->width = width;
  const int64_t height = 2 * static_cast<int64_t>(half_height);
  format->height = static_cast<int32_t>(height > INT32_MAX ? INT32_MAX : height < INT32_MIN ? INT32_MIN : height);
  set_axis(format->x_axis, x_code);
  set_axis(format->y_axis, y_code);
  format->hide_legend = 1;
  format->hide_arguments = 0;
  format->axes_style = 1;

  const int count = static_cast<int>(std::strlen(letters));
  for (int i = 0; i < count;) {
    const LetterStyle style = style_of(letters[i]);
    if (style.letter != 'e') {
      set_style(*format, i++, style);
      continue;
    }
    if (i == count - 1) {  // a closing error letter leaves a step trace and the axes as they are
      set_style(*format, i, {'e', SYMBOL_NONE, 1, TRACE_STEP});
      return format;
    }
    set_style(*format, i, style);
    if (i + 1 < kTraceCount) set_style(*format, i + 1, style);
    i += 2;
  }
  for (axisFormat* a : {&format->x_axis, &format->y_axis}) {
    a->autoscale = a->autoscale ? 0 : 1;
    a->show_markers = 0;
    a->show_label = 1;
    a->label[0] = '\0';
  }
  return format;
}
