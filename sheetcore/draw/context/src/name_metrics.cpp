// Identifiers with escaped characters: drawing, widths, caret positions, vertical metrics.
#include "draw/name_metrics.h"

#include <algorithm>
#include <cstdlib>

#include "display/display_format.h"
#include "display/font_styles.h"
#include "draw/graphics_context.h"
#include "draw/font_scope.h"
#include "name_runs.h"

std::vector<NameRun> split_name_runs(const char* name, int count) {
  std::vector<NameRun> runs;
  int taken = 0;
  for (const char* p = name; *p && (count < 0 || taken < count); ++p, ++taken) {
    bool escaped = false;
    if (*p == '\\') {
      if (!p[1]) break;
      escaped = true;
      ++p;
    }
    if (runs.empty() || runs.back().escaped != escaped) runs.push_back({{}, escaped});
    runs.back().text.push_back(*p);
  }
  return runs;
}

int name_char_count(const char* name) {
  int n = 0;
  for (const char* p = name; *p; ++p, ++n)
    if (*p == '\\' && !*++p) break;
  return n;
}

void dspIC::prepare_symbol_font() {
  if (m_format && m_format->font_mapper)
    m_format->font_mapper->prepare_symbol_font(m_font, true, dspIsPrinter() != 0);
}

int dspIC::name_width_and_draw(const char* name, bool draw, int x, int y) {
  int width = 0;
  for (const NameRun& run : split_name_runs(name)) {
    const int n = static_cast<int>(run.text.size());
    if (!run.escaped) {
      if (draw) drawString(x + width, y, run.text.c_str());
      width += CurrentTextWidth(run.text.c_str(), n);
      continue;
    }
    FontStyleScope scope(this);
    prepare_symbol_font();
    scope.use(FONT_SYMBOLS);
    if (draw) drawString(x + width, y, run.text.c_str());
    width += CurrentTextWidth(run.text.c_str(), n);
  }
  return width;
}

namespace {

// The display format's script level set for a measurement and restored afterwards.
class ScriptLevelScope {
 public:
  ScriptLevelScope(dspIC* ic, int level) : m_format(ic->get_display_format()) {
    if (!m_format || m_format->script_level == level) return;
    m_saved = m_format->script_level;
    m_format->script_level = level;
  }
  ~ScriptLevelScope() {
    if (m_saved >= 0) m_format->script_level = m_saved;
  }
  ScriptLevelScope(const ScriptLevelScope&) = delete;
  ScriptLevelScope& operator=(const ScriptLevelScope&) = delete;

 private:
  DisplayFormat* m_format;
  int m_saved = -1;
};

int char_abc(dspIC* ic, char c, bool want_a) {
  ABC abc;
  const auto u = static_cast<unsigned char>(c);
  if (!ic->GetCharABCWidthsA(u, u, &abc)) return 0;
  return want_a ? abc.abcA : abc.abcC;
}

}  // namespace

int measure_name_width(dspIC* ic, int count, const char* name, int font, int script_level,
                       int* left_overhang, int* right_overhang) {
  if (left_overhang) *left_overhang = 0;
  if (right_overhang) *right_overhang = 0;
  if (count == NAME_NOTHING || !name) return 0;
  std::string plain, escaped;
  const std::vector<NameRun> runs = split_name_runs(name, count == NAME_WHOLE ? -1 : count);
  for (const NameRun& r : runs) (r.escaped ? escaped : plain) += r.text;
  if (runs.empty()) return 0;

  ScriptLevelScope level(ic, script_level);
  FontStyleScope scope(ic);
  int width = 0;
  scope.use(font);
  if (!plain.empty()) width += ic->CurrentTextWidth(plain.c_str(), static_cast<int>(plain.size()));
  const NameRun& first = runs.front();
  const NameRun& last = runs.back();
  if (left_overhang && !first.escaped) *left_overhang = char_abc(ic, first.text.front(), true);
  if (right_overhang && !last.escaped) *right_overhang = char_abc(ic, last.text.back(), false);
  if (!escaped.empty() || first.escaped || last.escaped) {
    ic->prepare_symbol_font();
    scope.use(FONT_SYMBOLS);
    if (!escaped.empty()) width += ic->CurrentTextWidth(escaped.c_str(), static_cast<int>(escaped.size()));
    if (left_overhang && first.escaped) *left_overhang = char_abc(ic, first.text.front(), true);
    if (right_overhang && last.escaped) *right_overhang = char_abc(ic, last.text.back(), false);
  }
  return width;
}

int name_pixel_to_char(dspIC* ic, int pixel_offset, const char* name, int font, int script_level) {
  if (pixel_offset <= 0) return NAME_NOTHING;
  const int n = name_char_count(name);
  int best = 0;
  int best_distance = pixel_offset;  // the empty prefix has width 0
  for (int k = 1; k <= n; ++k) {
    const int d = std::abs(measure_name_width(ic, k, name, font, script_level) - pixel_offset);
    if (d < best_distance) best = k, best_distance = d;
  }
  return best;
}

int name_vertical_metrics(dspIC* ic, const char* name, int* ascent, int* descent) {
  int height = 0, a = 0, d = 0;
  bool any_plain = false, any_escaped = false;
  for (const NameRun& r : split_name_runs(name)) (r.escaped ? any_escaped : any_plain) = true;
  if (any_plain) {
    height = ic->CharPixelsHigh();
    a = ic->CharPixelsAscent();
    d = ic->CharPixelsDescent();
  }
  if (any_escaped) {
    FontStyleScope scope(ic);
    ic->prepare_symbol_font();
    scope.use(FONT_SYMBOLS);
    height = std::max(height, ic->CharPixelsHigh());
    a = std::max(a, ic->CharPixelsAscent());
    d = std::max(d, ic->CharPixelsDescent());
  }
  if (ascent) *ascent = a;
  if (descent) *descent = d;
  return height;
}
