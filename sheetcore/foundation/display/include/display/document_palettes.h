// The palettes a document keeps (default, selected, current, generated) and the rules by which
// they follow the cursor; the document holds one and tells its views through the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/palettes.h"

inline constexpr uint32_t DOC_HAS_DEF_PALETTE = 1u << 13;
inline constexpr uint32_t DOC_HAS_GENERATED_PALETTE = 1u << 14;

class document_palettes {
 public:
  // `update_views` receives the view hint (1: the palette changed).
  explicit document_palettes(std::function<void(int)> update_views = {})
      : m_update_views(std::move(update_views)) {}

  // Without a paletted display there is nothing to realise: the default palette stays.
  void initialize_current_palette(bool paletted_display);
  // Nothing for a null or 16-colour palette, while the default palette is forced, or when the
  // selected palette has the same colours already.
  void set_palette(const ts_pal* palette);
  void reset_palette();
  // Forces the default palette, or (forced already) goes back to the region's palette.
  void ToggleDefaultPalette(const ts_pal* region_palette);

  int generated_palette_size() const { return m_generated ? m_generated->count() : 0; }
  std::vector<std::string> WriteGeneratedPalette() const;
  // n colour records; 1 on success.
  int ReadGeneratedPalette(int n, const std::vector<std::string>& records);
  void LimboPaletteFromGeneratedPalette();

  uint32_t flags() const { return m_flags; }
  const ts_pal& default_palette() const { return m_default; }
  const ts_pal& selected_palette() const { return m_selected; }
  const ts_pal& current_palette() const { return m_current; }

 private:
  void select(const ts_pal& palette);

  std::function<void(int)> m_update_views;
  ts_pal m_default, m_selected, m_current;
  std::optional<ts_pal> m_generated;
  uint32_t m_flags = 0;
};

// " LOCAL " begins a local format command.
bool is_local_format_command(const char* text);
