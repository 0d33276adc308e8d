// Hosting a 3-D plot control in a window: the control activated, its face drawn onto the
// window's canvas, the window's mouse messages handed to it, its spin state read.
#pragma once

#include <cstdint>

#include "platform/unknown.h"

struct ILWViewControl;
struct ILWProperties;

namespace plot3d {

// What the window draws with; colours are red | green << 8 | blue << 16.
class HostCanvas {
 public:
  virtual ~HostCanvas() = default;
  virtual void fill_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) = 0;
  virtual void frame_rect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t colour) = 0;
  virtual void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) = 0;
  virtual void text(int32_t x, int32_t y, const char* utf8, uint32_t colour) = 0;
};

class PlotHost {
 public:
  // Window messages and their flags.
  static constexpr uint32_t kMouseMove = 0x200, kLeftButtonDown = 0x201, kLeftButtonUp = 0x202, kWheel = 0x20A;
  static constexpr uintptr_t kLeftButtonFlag = 0x1, kShiftFlag = 0x4, kControlFlag = 0x8;

  // Takes its own references on the control's interfaces and activates it; a null control or
  // one without a face hosts nothing.
  explicit PlotHost(IUnknown* control);
  ~PlotHost();
  PlotHost(const PlotHost&) = delete;
  PlotHost& operator=(const PlotHost&) = delete;

  // False when there is nothing to draw.
  bool draw(HostCanvas& canvas, int32_t width, int32_t height);
  // True when the control took the message (the window repaints then).
  bool send(uint32_t message, uintptr_t flags, int32_t x, int32_t y);
  // The wheel: `delta` in 120ths of a notch, away from the user positive.
  bool wheel(int32_t delta, int32_t x, int32_t y);
  bool spinning() const;
  // The control's size in pixels (the window's).
  void set_size(int32_t width, int32_t height);

 private:
  ILWViewControl* view_ = nullptr;
  ILWProperties* properties_ = nullptr;
};

}  // namespace plot3d
