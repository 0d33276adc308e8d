// Scopes that select a drawing object of their own into a context: at the end the previous object
// is selected again and the scope's object deleted, also when an exception passes. Without an
// object (the context made none) nothing is selected.
#pragma once

#include <memory>

#include "draw/gdi_records.h"
#include "draw/graphics_context.h"

template <class Object, class Context, Object* (Context::*Select)(Object*)>
class OwnedSelection {
 public:
  OwnedSelection(Context* context, Object* object) : m_context(context), m_object(object) {
    if (m_object) m_previous = (context->*Select)(m_object.get());
  }
  ~OwnedSelection() {
    if (m_object) (m_context->*Select)(m_previous);
  }
  OwnedSelection(const OwnedSelection&) = delete;
  OwnedSelection& operator=(const OwnedSelection&) = delete;

  bool ok() const { return m_object != nullptr; }
  Object* get() const { return m_object.get(); }

 private:
  Context* m_context;
  std::unique_ptr<Object> m_object;
  Object* m_previous = nullptr;
};

class SelectedPen : public OwnedSelection<tsPen, dspGraphicsContext, &dspGraphicsContext::dspSelectPen> {
 public:
  using OwnedSelection::OwnedSelection;
  SelectedPen(dspGraphicsContext* gc, int32_t style, int32_t width, const tsryRGBcolor& color)
      : OwnedSelection(gc, gc->create_pen(style, width, color)) {}
};

class SelectedBrush : public OwnedSelection<tsBrush, dspGraphicsContext, &dspGraphicsContext::dspSelectBrush> {
 public:
  using OwnedSelection::OwnedSelection;
  SelectedBrush(dspGraphicsContext* gc, const tsryRGBcolor& color) : OwnedSelection(gc, gc->create_solid_brush(color)) {}
};

class SelectedFont : public OwnedSelection<tsFont, dspIC, &dspIC::dspSelectFont> {
 public:
  using OwnedSelection::OwnedSelection;
  SelectedFont(dspIC* ic, const LOGFONT& description) : OwnedSelection(ic, ic->create_font_indirect(description)) {}
};
