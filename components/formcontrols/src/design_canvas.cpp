#include "formcontrols/design_canvas.h"

#include <algorithm>

namespace forms {

DesignCanvas::DesignCanvas(ILWCanvas& target, const LWRect& onto, LWSize face)
    : target_(target), onto_(onto), face_{std::max(face.cx, 1), std::max(face.cy, 1)} {}

int32_t DesignCanvas::x(int32_t face_x) const {
  return onto_.left + static_cast<int32_t>(static_cast<int64_t>(face_x) * onto_.width() / face_.cx);
}

int32_t DesignCanvas::y(int32_t face_y) const {
  return onto_.top + static_cast<int32_t>(static_cast<int64_t>(face_y) * onto_.height() / face_.cy);
}

void DesignCanvas::FillRect(const LWRect& r, uint32_t colour) { target_.FillRect(map(r), colour); }
void DesignCanvas::FrameRect(const LWRect& r, uint32_t colour) { target_.FrameRect(map(r), colour); }
void DesignCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
  target_.Line(x(x0), y(y0), x(x1), y(y1), colour);
}
void DesignCanvas::Text(int32_t tx, int32_t ty, const char* text, uint32_t colour) { target_.Text(x(tx), y(ty), text, colour); }

void DesignCanvas::SetFont(const LWFont& font) {
  LWFont scaled = font;
  scaled.height = std::max<int32_t>(1, static_cast<int32_t>(static_cast<int64_t>(font.height) * onto_.height() / face_.cy));
  target_.SetFont(scaled);
}

}  // namespace forms
