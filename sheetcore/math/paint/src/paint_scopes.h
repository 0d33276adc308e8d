// Scopes that give the context back what a painter changed: text colour, text alignment, a
// pen or brush it made, a clip box, a script level. Each restores in its destructor, so the
// context is restored also when an exception passes.
#pragma once

#include <memory>

#include "draw/graphics_context.h"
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

// A pen made for the scope and selected; without one the current pen stays.
class PenScope {
 public:
  PenScope(dspGraphicsContext* gc, int32_t style, int32_t width, const tsryRGBcolor& c)
      : m_gc(gc), m_pen(gc->create_pen(style, width, c)) {
    if (m_pen) m_previous = gc->dspSelectPen(m_pen.get());
  }
  ~PenScope() {
    if (m_pen) m_gc->dspSelectPen(m_previous);
  }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;
  bool ok() const { return m_pen != nullptr; }

 private:
  dspGraphicsContext* m_gc;
  std::unique_ptr<tsPen> m_pen;
  tsPen* m_previous = nullptr;
};

class BrushScope {
 public:
  BrushScope(dspGraphicsContext* gc, const tsryRGBcolor& c)
      : m_gc(gc), m_brush(gc->create_solid_brush(c)) {
    if (m_brush) m_previous = gc->dspSelectBrush(m_brush.get());
  }
  ~BrushScope() {
    if (m_brush) m_gc->dspSelectBrush(m_previous);
  }
  BrushScope(const BrushScope&) = delete;
  BrushScope& operator=(const BrushScope&) = delete;

 private:
  dspGraphicsContext* m_gc;
  std::unique_ptr<tsBrush> m_brush;
  tsBrush* m_previous = nullptr;
};
// A font made by the caller, selected for the scope and deleted at its end; none selects nothing.
class AdoptedFontScope {
 public:
  AdoptedFontScope(dspIC* ic, tsFont* font) : m_ic(ic), m_font(font) {
    if (m_font) m_previous = ic->dspSelectFont(m_font);
  }
  ~AdoptedFontScope() {
    if (!m_font) return;
    if (m_previous) m_ic->dspSelectFont(m_previous);
    delete m_font;
  }
  AdoptedFontScope(const AdoptedFontScope&) = delete;
  AdoptedFontScope& operator=(const AdoptedFontScope&) = delete;
  bool ok() const { return m_font != nullptr; }

 private:
  dspIC* m_ic;
  tsFont* m_font;
  tsFont* m_previous = nullptr;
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
