// Scopes that give the context back what a painter changed: text colour, text alignment, a
// clip box, a script level (pens, brushes and fonts: draw/selection_scope.h). Each restores
// in its destructor, so the context is restored also when an exception passes.
#pragma once

#include "draw/graphics_context.h"
#include "draw/selection_scope.h"
#include "sheetcore/colors.h"
#include "sheetmath/layout.h"

namespace paint {

// A context value set for the scope through a setter that answers the value it replaces.
template <class Value, class Arg, Value (dspGraphicsContext::*Set)(Arg)>
class SetterScope {
 public:
  SetterScope(dspGraphicsContext* gc, Arg value) : m_gc(gc), m_previous((gc->*Set)(value)) {}
  ~SetterScope() { (m_gc->*Set)(m_previous); }
  SetterScope(const SetterScope&) = delete;
  SetterScope& operator=(const SetterScope&) = delete;

 private:
  dspGraphicsContext* m_gc;
  Value m_previous;
};

using TextColorScope = SetterScope<tsryRGBcolor, const tsryRGBcolor&, &dspGraphicsContext::dspSetTextColor>;
using AlignScope = SetterScope<uint32_t, uint32_t, &dspGraphicsContext::dspSetTextAlign>;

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
