#include "control_sizing.h"

#include <algorithm>
#include <cstdint>

#include "lwfc/size_tracking.h"
#include "platform/unknown.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"

namespace control_sizing {

namespace {

struct HandleCode {
  int32_t handle;
  int code;
};
// In test order.
constexpr HandleCode kSizingHandles[] = {
    {HANDLE_BOTTOM_RIGHT, HIT_BOTTOM_RIGHT}, {HANDLE_BOTTOM, HIT_BOTTOM}, {HANDLE_RIGHT, HIT_RIGHT},
    {HANDLE_LEFT, HIT_LEFT}, {HANDLE_TOP, HIT_TOP}, {HANDLE_BOTTOM_LEFT, HIT_BOTTOM_LEFT},
    {HANDLE_TOP_RIGHT, HIT_TOP_RIGHT}, {HANDLE_TOP_LEFT, HIT_TOP_LEFT},
};

// Right and bottom edges count as inside.
bool holds(const shpRect& r, shpPoint p) {
  return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

bool holds_open(const shpRect& r, shpPoint p) {
  return p.x >= r.left() && p.x < r.right() && p.y >= r.top() && p.y < r.bottom();
}

struct Edges {
  bool left, right, top, bottom;
};

Edges edges_of(int code) {
  switch (code) {
    case HIT_LEFT: return {true, false, false, false};
    case HIT_RIGHT: return {false, true, false, false};
    case HIT_TOP: return {false, false, true, false};
    case HIT_BOTTOM: return {false, false, false, true};
    case HIT_TOP_LEFT: return {true, false, true, false};
    case HIT_TOP_RIGHT: return {false, true, true, false};
    case HIT_BOTTOM_LEFT: return {true, false, false, true};
    case HIT_BOTTOM_RIGHT: return {false, true, false, true};
    default: return {false, false, false, false};
  }
}

// Moves the low or the high edge of one side by `delta`. A moved edge stops at the minimum
// size; the pointer is taken back by as much, so the edge keeps its distance to it and follows
// again only once the pointer returns past the stop.
void drag_side(bool low_edge, bool high_edge, int delta, int& low, int& high, int32_t& pointer) {
  if (low_edge) {
    low += delta;
    if (high - low < kMinimumSide) {
      pointer -= low - (high - kMinimumSide);
      low = high - kMinimumSide;
    }
  } else if (high_edge) {
    high += delta;
    if (high - low < kMinimumSide) {
      pointer += (low + kMinimumSide) - high;
      high = low + kMinimumSide;
    }
  }
}

}  // namespace

bool is_handle(int code) { return code >= HIT_LEFT && code <= HIT_BOTTOM_RIGHT; }

int handle_hit_code(int32_t handle) {
  for (const HandleCode& h : kSizingHandles)
    if (h.handle == handle) return h.code;
  return HIT_NOWHERE;
}

int handle_pointer(int code) {
  switch (code) {
    case HIT_LEFT: case HIT_RIGHT: return POINTER_SIZE_WE;
    case HIT_TOP: case HIT_BOTTOM: return POINTER_SIZE_NS;
    case HIT_TOP_LEFT: case HIT_BOTTOM_RIGHT: return POINTER_SIZE_NWSE;
    case HIT_TOP_RIGHT: case HIT_BOTTOM_LEFT: return POINTER_SIZE_NESW;
    default: return POINTER_NONE;
  }
}

int tracker_handle(int code) {
  constexpr int kByCode[] = {7, 5, 4, 0, 1, 6, 3, 2};  // HIT_LEFT .. HIT_BOTTOM_RIGHT
  return is_handle(code) ? kByCode[code - HIT_LEFT] : -1;
}

int hit_code(const shpRect& position, shpPoint p, bool active) {
  shpRect r(position.left() - kBand, position.top() - kBand, position.right() + kBand + 1,
            position.bottom() + kBand + 1);
  if (!holds_open(r, p)) return HIT_NOWHERE;
  if (!active) return HIT_BODY;
  r = shpRect(r.left(), r.top(), r.right() - 1, r.bottom() - 1);
  for (const HandleCode& h : kSizingHandles) {
    const shpRect handle = r.GetSizeHandle(h.handle, kBand);
    if (handle.width() <= 0 || handle.height() <= 0) continue;
    if (holds(handle, p)) return h.code;
  }
  const shpRect inner(r.left() + kBand, r.top() + kBand, r.right() - (kBand - 1), r.bottom() - (kBand - 1));
  return holds_open(inner, p) ? HIT_BODY : HIT_BORDER;
}

bool Drag::start(int code, const shpRect& position, shpPoint p) {
  if (!is_handle(code)) return false;
  code_ = code;
  proposed_ = position;
  last_ = p;
  return true;
}

void Drag::move(shpPoint p) {
  if (!active()) return;
  const Edges e = edges_of(code_);
  int left = proposed_.left(), top = proposed_.top(), right = proposed_.right(), bottom = proposed_.bottom();
  const int dx = p.x - last_.x, dy = p.y - last_.y;
  drag_side(e.left, e.right, dx, left, right, p.x);
  drag_side(e.top, e.bottom, dy, top, bottom, p.y);
  proposed_ = shpRect(left, top, right, bottom);
  last_ = p;
}

shpRect Drag::finish() {
  code_ = HIT_NOWHERE;
  return proposed_;
}

namespace {

ts::ComPtr<ILWSizeTracking> size_tracking(const CLWItem& item) {
  ts::ComPtr<ILWSizeTracking> tracking;
  if (IUnknown* control = item.control())
    control->QueryInterface(ILWSizeTracking::iid, reinterpret_cast<void**>(tracking.ReleaseAndGetAddressOf()));
  return tracking;
}

}  // namespace

shpRect snapped(const CLWItem& item, int code, const shpRect& proposed) {
  const ts::ComPtr<ILWSizeTracking> tracking = size_tracking(item);
  LWRect r{proposed.left(), proposed.top(), proposed.right(), proposed.bottom()};
  if (!tracking || FAILED(tracking->SnapTrackedRect(tracker_handle(code), &r))) return proposed;
  return shpRect(r.left, r.top, r.right, r.bottom);
}

void resize(CLWItem& item, shpPoint size) {
  const ts::ComPtr<ILWSizeTracking> tracking = size_tracking(item);
  const shpRect& at = item.placed();
  const LWRect r{at.left(), at.top(), at.left() + std::max(size.x, 0), at.top() + std::max(size.y, 0)};
  if (!tracking || FAILED(tracking->EndTracking(&r))) {
    item.set_size(size);
    return;
  }
  // The item takes the size the control fitted.
  ts::ComPtr<ILWViewControl> view;
  LWSize extent{r.right - r.left, r.bottom - r.top};
  if (SUCCEEDED(item.control()->QueryInterface(ILWViewControl::iid, reinterpret_cast<void**>(view.ReleaseAndGetAddressOf()))))
    view->GetExtent(&extent);
  item.set_size({extent.cx, extent.cy});
}

}  // namespace control_sizing
