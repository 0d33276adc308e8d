// A control's canvas over a worksheet graphics context: screen, printer, picture or PDF alike.
#pragma once

#include "lwfc/control_interfaces.h"

class dspGraphicsContext;

class GcCanvas final : public ILWCanvas {
 public:
  explicit GcCanvas(dspGraphicsContext& gc) : gc_(gc) {}
  void FillRect(const LWRect& r, uint32_t colour) override;
  void FrameRect(const LWRect& r, uint32_t colour) override;
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override;
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override;

 private:
  dspGraphicsContext& gc_;
};
