// Restores the font style, the selected font and the text colour a drawing routine changed.
#pragma once

#include "draw/graphics_context.h"
#include "draw/selection_scope.h"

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
