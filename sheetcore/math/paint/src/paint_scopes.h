// Scopes that give the context back what a painter changed: text colour, text alignment, a
// clip box, a script level (pens, brushes and fonts: draw/selection_scope.h). Each restores
// in its destructor, so the context is restored also when an exception passes.
#pragma once

#include "draw/graphics_context.h"
#include "draw/selection_scope.h"
#include "sheetcore/colors.h"
#include "sheetmath/layout.h"

namespace paint {

class TextColorScope {
 public:
  TextColorScope(dspGraphicsContext* gc, const tsryRGBcolor& c) : m_gc(gc), m_previous(gc->dspSetTextColor(c)) {}
  ~TextColorScope() { m_gc->dspSetTextColor(m_previous); }
  TextColorScope(const TextColorScope&) = delete;
  TextColorScope& operator=(const TextColorScope&) = delete;

 private:
  dspGraphicsContext* m_gc;
  tsryRGBcolor m_previous;
};

class AlignScope {
 public:
  AlignScope(dspGraphicsContext* gc, uint32_t flags) : m_gc(gc), m_previous(gc->dspSetTextAlign(flags)) {}
  ~AlignScope() { m_gc->dspSetTextAlign(m_previous); }
  AlignScope(const AlignScope&) = delete;
  AlignScope& operator=(const AlignScope&) = delete;

 private:
  dspGraphicsContext* m_gc;
  uint32_t m_previous;
};

class ClipScope {
 public:
  ClipScope(dspGraphicsContext* gc, int32_t l, int32_t t, int32_t r, int32_t b) : m_gc(gc) {
    gc->dClipBox(l, t, r, b);
  }
  ~ClipScope() { m_gc->dUnclipBox(); }
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  dspGraphicsContext* m_gc;
};

}  // namespace paint
