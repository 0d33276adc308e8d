#include "layout_support.h"

#include <cstdlib>

#include "display/display_format.h"
#include "display/font_styles.h"

namespace {

void reselect_style(dspIC* ic) {
  const int id = ic->dGetCurrentFont();
  if (id >= 0) ic->dSetCurrentFont(static_cast<FontID>(id));
}

}  // namespace

void step_script_level(dspIC* ic, int by) {
  DisplayFormat* f = ic->get_display_format();
  if (!f) return;
  f->script_level += by;
  reselect_style(ic);
}

ScriptLevelScope::ScriptLevelScope(dspIC* ic, int by) : m_ic(ic), m_by(by) {
  if (m_by == 0) return;
  if (auto* gc = dynamic_cast<dspGraphicsContext*>(ic)) {
    m_color = gc->current_text_color();
    m_has_color = true;
  }
  step_script_level(ic, m_by);
  keep_text_color();
}

ScriptLevelScope::~ScriptLevelScope() {
  if (m_by == 0) return;
  step_script_level(m_ic, -m_by);
  keep_text_color();
}

void ScriptLevelScope::keep_text_color() {
  if (m_has_color) static_cast<dspGraphicsContext*>(m_ic)->dspSetTextColor(m_color);
}

ScriptDepthOverride::ScriptDepthOverride(dspIC* ic, int depth) : m_format(ic->get_display_format()) {
  if (!m_format) return;
  m_saved = m_format->script_level;
  m_format->script_level = depth;
}

ScriptDepthOverride::~ScriptDepthOverride() {
  if (m_format) m_format->script_level = m_saved;
}

int script_depth(const dspIC* ic) {
  const DisplayFormat* f = ic->get_display_format();
  return f ? f->script_level : 0;
}

bool offscreen(dspIC* ic) {
  auto* gc = dynamic_cast<dspGraphicsContext*>(ic);
  return gc && gc->IsMemoryGC();
}

int text_width(dspIC* ic, const char* text) {
  int n = 0;
  while (text[n]) ++n;
  return ic->CurrentTextWidth(text, n);
}

int text_width(dspIC* ic, unsigned char ch) {
  const char s[2] = {static_cast<char>(ch), 0};
  return ic->CurrentTextWidth(s, 1);
}

GLYPHMETRICS glyph_metrics(dspIC* ic, unsigned char ch) {
  GLYPHMETRICS gm;
  if (ic->GetLogicalGlyphMetrics(ch, &gm) == GDI_ERROR) gm = GLYPHMETRICS{};
  return gm;
}

ABC abc_widths(dspIC* ic, unsigned char ch) {
  ABC abc;
  if (!ic->GetCharABCWidthsA(ch, ch, &abc)) abc = ABC{};
  return abc;
}

int32_t current_font_height(dspIC* ic) {
  LOGFONT lf;
  tsFont* f = ic->current_font();
  if (!f || !f->get_log_font(&lf)) return 0;
  return lf.lfHeight;
}

shpPoint text_extent(dspIC* ic, const char* text, int length) {
  shpPoint extent;
  if (auto* gc = dynamic_cast<dspGraphicsContext*>(ic)) {
    gc->dspGetTextExtentPoint(text, static_cast<uint32_t>(length), &extent);
    return extent;
  }
  return {ic->CurrentTextWidth(text, length), ic->CurrentTextHeight(text, length)};
}

void side_by_side(tree* n, int32_t g) {
  if (!n->left || !n->right) return;
  shpBox& a = n->left->box;
  shpBox& b = n->right->box;
  place_box(a, 0, 0);
  place_box(b, 0, 0);
  move_box(b, a.right() + g, 0);
  unite_boxes(a, b, n->box);
}
