#include "draw/font_scope.h"

#include "display/font_styles.h"

namespace {

dspGraphicsContext* as_graphics(dspIC* ic) { return dynamic_cast<dspGraphicsContext*>(ic); }

}  // namespace

FontStyleScope::FontStyleScope(dspIC* ic) : m_ic(ic), m_id(ic->dGetCurrentFont()), m_font(ic->current_font()) {}

void FontStyleScope::use(int id) {
  if (m_ic->dGetCurrentFont() == id) return;
  if (!m_changed) {
    m_changed = true;
    if (auto* gc = as_graphics(m_ic)) m_color = gc->current_text_color();
  }
  m_ic->dSetCurrentFont(static_cast<FontID>(id));
}

FontStyleScope::~FontStyleScope() {
  if (!m_changed) return;
  m_ic->dspSelectFont(m_font);
  m_ic->set_current_font_id(m_id);
  if (auto* gc = as_graphics(m_ic)) gc->dspSetTextColor(m_color);
}
