// A control's canvas over a worksheet graphics context: screen, printer, picture or PDF alike.
#pragma once

#include <memory>

#include "lwfc/control_interfaces.h"

class dspGraphicsContext;
class tsFont;

class GcCanvas final : public ILWCanvas {
 public:
  explicit GcCanvas(dspGraphicsContext& gc) : gc_(gc) {}
  // Puts back the font the context had before the control's first SetFont.
  ~GcCanvas();
  GcCanvas(const GcCanvas&) = delete;
  GcCanvas& operator=(const GcCanvas&) = delete;
  void FillRect(const LWRect& r, uint32_t colour) override;
  bool Picture(const LWRect& r, const uint8_t* rgbx, int32_t width, int32_t height) override;
  double Zoom() const override;
  void FrameRect(const LWRect& r, uint32_t colour) override;
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) override;
  void Text(int32_t x, int32_t y, const char* text, uint32_t colour) override;
  // The control's font; an empty face keeps the context's face.
  void SetFont(const LWFont& font) override;

 private:
  dspGraphicsContext& gc_;
  std::unique_ptr<tsFont> font_;
  tsFont* previous_font_ = nullptr;
};
