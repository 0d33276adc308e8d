#include "display/document_palettes.h"

#include <algorithm>
#include <cstring>

void document_palettes::initialize_current_palette(bool paletted_display) {
  if (!paletted_display) return;
  m_default = ts_pal();
  m_selected = m_default;
  m_current = ts_pal(m_default.entries().data(), static_cast<int>(m_default.entries().size()));
  m_current.mark_no_collapse();
}

void document_palettes::select(const ts_pal& palette) {
  m_selected = palette;
  // The working copy carries the no-collapse flags; the selected palette keeps its own.
  m_current = ts_pal(palette.entries().data(), std::min<int>(palette.count(), static_cast<int>(palette.entries().size())));
  m_current.mark_no_collapse();
  if (m_update_views) m_update_views(1);
}

void document_palettes::set_palette(const ts_pal* palette) {
  if (!palette || (m_flags & DOC_HAS_DEF_PALETTE) || palette->count() == 16 ||
      m_selected.same_colors(*palette))
    return;
  select(*palette);
}

void document_palettes::reset_palette() {
  if ((m_flags & DOC_HAS_DEF_PALETTE) || m_selected.same_colors(m_default)) return;
  select(m_default);
}

void document_palettes::ToggleDefaultPalette(const ts_pal* region_palette) {
  if (m_flags & DOC_HAS_DEF_PALETTE) {
    m_flags &= ~DOC_HAS_DEF_PALETTE;
    if (region_palette) set_palette(region_palette);
  } else {
    reset_palette();
    m_flags |= DOC_HAS_DEF_PALETTE;
  }
}

std::vector<std::string> document_palettes::WriteGeneratedPalette() const {
  return m_generated ? m_generated->write_colors() : std::vector<std::string>();
}

int document_palettes::ReadGeneratedPalette(int n, const std::vector<std::string>& records) {
  if (n <= 0 || static_cast<size_t>(n) > records.size()) return 0;
  m_generated = palette_from_color_records({records.begin(), records.begin() + n});
  return 1;
}

void document_palettes::LimboPaletteFromGeneratedPalette() {
  if (!m_generated) return;
  m_default = *m_generated;
  m_flags &= ~(DOC_HAS_DEF_PALETTE | DOC_HAS_GENERATED_PALETTE);
  reset_palette();
  m_flags |= DOC_HAS_DEF_PALETTE | DOC_HAS_GENERATED_PALETTE;
}

bool is_local_format_command(const char* text) {
  return text && std::strncmp(text, " LOCAL ", 7) == 0;
}
