// Messages of windowless controls inside regions, routed by message number: mouse messages to
// the region holding the mouse or under the point, keyboard messages only to a current region
// with the focus, cursor-shape messages to the region under the pointer, the rest to the
// current region.
#include <cstdint>

#include "sheetcore/document.h"

namespace {

enum class Route { Mouse, SetCursor, Keyboard, Current };

struct MessageRoute {
  unsigned first, last;
  Route route;
};

constexpr MessageRoute kRoutes[] = {
    {0x0200, 0x0209, Route::Mouse},     // mouse moves, presses, releases, double clicks, wheel
    {0x0020, 0x0020, Route::SetCursor},
    {0x0100, 0x0108, Route::Keyboard},  // keys and characters
    {0x0053, 0x0053, Route::Keyboard},  // help
    {0x001F, 0x001F, Route::Keyboard},  // cancel mode
};

Route route_of(unsigned msg) {
  for (const MessageRoute& r : kRoutes)
    if (r.first <= msg && msg <= r.last) return r.route;
  return Route::Current;
}

// The point packed into a message parameter: signed low and high 16 bits.
shpPoint unpack_point(long lparam) {
  const auto bits = static_cast<uint32_t>(lparam);
  return {static_cast<int16_t>(bits & 0xFFFF), static_cast<int16_t>(bits >> 16)};
}

}  // namespace

bool docDocument::OnWndlssMsg(unsigned msg, unsigned wparam, long lparam) {
  const bool captured = current_ != nullptr && current_->has_mouse_capture();
  docRegion* target = current_;
  switch (route_of(msg)) {
    case Route::Mouse:
      if (!captured) target = locate(unpack_point(lparam), 0);
      break;
    case Route::SetCursor:
      if (!captured) target = locate(pointer_, 0);
      break;
    case Route::Keyboard:
      if (current_ == nullptr || !current_->has_keyboard_focus()) return false;
      break;
    case Route::Current:
      break;
  }
  return target != nullptr && target->OnWndlssMsg(msg, wparam, lparam);
}

bool docDocument::OnWndlessMouseMsg(const unsigned& msg, const unsigned& wparam, const shpPoint& p) {
  docRegion* target = current_ != nullptr && current_->has_mouse_capture() ? current_ : locate(p, 0);
  return target != nullptr && target->OnWndlessMouseMsg(msg, wparam, p);
}

void docDocument::tripleclick(const shpPoint&) {
  if (current_ != nullptr && current_->region_type() == RK_TEXT) current_->tsSELECT_PARAGRAPH();
}
