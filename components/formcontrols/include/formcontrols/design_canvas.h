// A canvas that maps a control's own face (0, 0, width, height in pixels) onto a rectangle of
// another size of the canvas below: positions and font heights are scaled, the way a control
// is printed or pictured at another size.
#pragma once

#include "lwfc/control_interfaces.h"

namespace forms {

class DesignCanvas final : public ILWCanvas {
 public:
  // `face`: the control's own size; both sides at least 1.
  DesignCanvas(ILWCanvas& target, const LWRect& onto, LWSize face);
  void FillRect(const LWRect& r, uint32_t colour) override;
  void FrameRect(const LWRect& r, uint32_t colour) override;
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override;
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override;
  void SetFont(const LWFont& font) override;

  int32_t x(int32_t face_x) const;
  int32_t y(int32_t face_y) const;

 private:
  LWRect map(const LWRect& r) const { return {x(r.left), y(r.top), x(r.right), y(r.bottom)}; }
  ILWCanvas& target_;
  LWRect onto_;
  LWSize face_;
};

}  // namespace forms
