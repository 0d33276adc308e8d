// Restores the font style, the selected font and the text colour a drawing routine changed.
#pragma once

#include "draw/graphics_context.h"

class FontStyleScope {
 public:
  explicit FontStyleScope(dspIC* ic);
  ~FontStyleScope();
  FontStyleScope(const FontStyleScope&) = delete;
  FontStyleScope& operator=(const FontStyleScope&) = delete;

  // Selects style `id` unless it is current.
  void use(int id);

 private:
  dspIC* m_ic;
  int m_id;
  tsFont* m_font;
  bool m_changed = false;
  tsryRGBcolor m_color;
};

// A font selected for a scope and deleted at its end, the previous font selected back.
class OwnedFontScope {
 public:
  OwnedFontScope(dspIC* ic, const LOGFONT& description);
  ~OwnedFontScope();
  OwnedFontScope(const OwnedFontScope&) = delete;
  OwnedFontScope& operator=(const OwnedFontScope&) = delete;
  bool ok() const { return m_font != nullptr; }

 private:
  dspIC* m_ic;
  tsFont* m_font;
  tsFont* m_previous = nullptr;
};
