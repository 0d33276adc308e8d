#include "formcontrols/slider.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "formcontrols/form_ids.h"
#include "formcontrols/form_pages.h"

namespace forms {

namespace slider_detail {

constexpr StyleBitProperty kSliderStyles[] = {
    {"ClientEdge", 1, true, kWsExClientEdge}, {"AcceptFiles", 2, true, 0x0010},
    {"ModalFrame", 3, true, 0x0001},          {"StaticEdge", 4, true, 0x00020000},
    {"Transparent", 5, true, 0x0020},         {"Border", kSlBorder, false, kWsBorder, false},
    {"EnableSelection", kSlEnableSelection, false, kTbsEnableSelRange, false},
};

constexpr FormMember kSliderMembers[] = {
    {"AutoTicks", kSlAutoTicks, FormType::boolean},
    {"Ticks", kSlTicks, FormType::boolean},
    {"MinRange", kSlMinRange, FormType::integer},
    {"MaxRange", kSlMaxRange, FormType::integer},
    {"Orientation", kSlOrientation, FormType::integer},
    {"Point", kSlPoint, FormType::integer},
    {"Position", kSlPosition, FormType::integer},
    {"TickFrequency", kSlTickFrequency, FormType::integer},
    {"LineSize", kSlLineSize, FormType::integer},
    {"PageSize", kSlPageSize, FormType::integer},
    {"NumTicks", kSlNumTicks, FormType::integer},
    {"SelectionHigh", kSlSelectionHigh, FormType::integer},
    {"SelectionLow", kSlSelectionLow, FormType::integer},
    {"Recalculate", kSlRecalculate, FormType::none, ""},
};

constexpr FormKind kSliderKind{kSliderClass, DIID_SliderEvents, "Valuechanged", kSliderMembers, kSliderStyles, make_slider_page, kSlPosition};

// The track's margin at either end, and the thumb's half width.
constexpr int32_t kTrackMargin = 8;
constexpr int32_t kThumbHalf = 4;

constexpr uintptr_t kKeyPageUp = 0x21, kKeyPageDown = 0x22, kKeyEnd = 0x23, kKeyHome = 0x24, kKeyLeft = 0x25,
                    kKeyUp = 0x26, kKeyRight = 0x27, kKeyDown = 0x28;

}  // namespace slider_detail

CSliderCtlCtrl::CSliderCtlCtrl() : MyControl(slider_detail::kSliderKind) {
  set_label("Slider");
  extent_ = {160, 32};
}


bool CSliderCtlCtrl::get_member(int32_t id, FormValue& value) {
  FormWindow* w = window();
  int32_t& n = value.number;
  // The window's number, kept as the stored one.
  auto from_window = [&](int32_t TrackbarNumbers::*field) {
    if (w != nullptr) stored_.*field = w->*field;
    return stored_.*field;
  };
  switch (id) {
    case kSlAutoTicks: n = IsStyleSet(kTbsAutoTicks) ? 1 : 0; return true;
    case kSlTicks: n = IsStyleSet(kTbsNoTicks) ? 0 : 1; return true;
    case kSlMinRange: n = stored_.range_min; return true;
    case kSlMaxRange: n = stored_.range_max; return true;
    case kSlOrientation: n = IsStyleSet(kTbsVert) ? 1 : 0; return true;
    case kSlPoint: n = w != nullptr && (w->style & kTbsTop) != 0 ? 1 : 0; return true;
    case kSlPosition: n = from_window(&TrackbarNumbers::position); return true;
    case kSlTickFrequency: n = stored_.tick_frequency; return true;
    case kSlLineSize: n = from_window(&TrackbarNumbers::line_size); return true;
    case kSlPageSize: n = from_window(&TrackbarNumbers::page_size); return true;
    case kSlNumTicks:
      n = w == nullptr || IsStyleSet(kTbsNoTicks) ? 0 : w->tick_count(IsStyleSet(kTbsAutoTicks));
      return true;
    case kSlSelectionHigh: n = from_window(&TrackbarNumbers::selection_end); return true;
    case kSlSelectionLow: n = from_window(&TrackbarNumbers::selection_start); return true;
    default: return MyControl::get_member(id, value);
  }
}

HRESULT CSliderCtlCtrl::put_member(int32_t id, const FormValue& value) {
  FormWindow* w = window();
  const int32_t v = value.number;
  // The stored number and the window's.
  auto to_both = [&](int32_t TrackbarNumbers::*field) {
    stored_.*field = v;
    if (w != nullptr) w->*field = v;
  };
  switch (id) {
    case kSlAutoTicks:
      if (w != nullptr && v == 0) w->ticks_cleared = true;
      SetStyleBits(kTbsAutoTicks, v != 0);
      put_member(kSlTickFrequency, FormValue::of(stored_.tick_frequency));
      break;
    case kSlTicks: SetStyleBits(kTbsNoTicks, v == 0); break;
    case kSlMinRange: to_both(&TrackbarNumbers::range_min); break;
    case kSlMaxRange: to_both(&TrackbarNumbers::range_max); break;
    case kSlOrientation: SetStyleBits(kTbsVert, v != 0); break;
    case kSlPoint:
      if (v == 0) {
        SetStyleBits(kTbsBoth, true);
      } else if (v == 1) {
        SetStyleBits(kTbsTop, true);
        SetStyleBits(kTbsBoth, false);
      } else if (v == 2) {
        SetStyleBits(kTbsTop | kTbsBoth, false);
      }
      break;
    case kSlPosition:
      stored_.position = v;
      if (w != nullptr) w->set_position(v);
      break;
    case kSlTickFrequency:
      to_both(&TrackbarNumbers::tick_frequency);
      if (w != nullptr && IsStyleSet(kTbsAutoTicks)) w->ticks_cleared = false;
      break;
    case kSlLineSize: to_both(&TrackbarNumbers::line_size); return S_OK;  // not marked modified
    case kSlPageSize: to_both(&TrackbarNumbers::page_size); return S_OK;  // not marked modified
    case kSlNumTicks: return S_OK;
    case kSlSelectionHigh: to_both(&TrackbarNumbers::selection_end); break;
    case kSlSelectionLow: to_both(&TrackbarNumbers::selection_start); break;
    default: return MyControl::put_member(id, value);
  }
  Changed();
  return S_OK;
}

void CSliderCtlCtrl::PreCreateWindow(FormCreate& cs) {
  cs.class_name = "msctls_trackbar32";
  cs.ex_style = (status_ & 0x0001) != 0 ? (cs.ex_style | kWsExClientEdge) : (cs.ex_style & ~kWsExClientEdge);
}

void CSliderCtlCtrl::OnWindowCreated() {
  put_member(kSlMinRange, FormValue::of(stored_.range_min));
  put_member(kSlMaxRange, FormValue::of(stored_.range_max));
  put_member(kSlTickFrequency, FormValue::of(stored_.tick_frequency));
  put_member(kSlPosition, FormValue::of(stored_.position));
}

void CSliderCtlCtrl::SyncStylesFromWindow() {
  MyControl::SyncStylesFromWindow();
  auto mirror = [this](uint16_t bit, bool on) { status_ = on ? (status_ | bit) : (status_ & ~bit); };
  mirror(0x0800, !IsStyleSet(kTbsNoTicks));
  mirror(0x0400, IsStyleSet(kTbsAutoTicks));
  mirror(0x0080, IsStyleSet(kWsBorder));
  mirror(0x1000, IsStyleSet(kTbsEnableSelRange));
}

void CSliderCtlCtrl::DoPropExchange(CPropExchange& px) {
  MyControl::DoPropExchange(px);
  // While loading, a window made before keeps nothing: it is made again from what is loaded.
  if (!px.IsLoading()) SyncStylesFromWindow();
  px.PX_Long("MinRange", stored_.range_min);
  px.PX_Long("MaxRange", stored_.range_max);
  px.PX_Long("Position", stored_.position);
  px.PX_Long("TickFrequency", stored_.tick_frequency);
  int32_t status = status_;
  px.PX_Long("StatusVector", status);
  if (px.IsLoading()) status_ = static_cast<uint16_t>(status);
}

int32_t CSliderCtlCtrl::position_at(int32_t x, int32_t y) const {
  const bool vertical = ((window() != nullptr ? window()->style : window_style()) & kTbsVert) != 0;
  const int32_t length = (vertical ? extent_.cy : extent_.cx) - 2 * slider_detail::kTrackMargin;
  const int32_t along = (vertical ? y : x) - slider_detail::kTrackMargin;
  const int32_t low = window() != nullptr ? window()->range_min : stored_.range_min;
  const int32_t high = window() != nullptr ? window()->range_max : stored_.range_max;
  if (length <= 0 || high <= low) return low;
  const double t = std::clamp(static_cast<double>(along) / length, 0.0, 1.0);
  return low + static_cast<int32_t>(std::lround(t * (static_cast<double>(high) - low)));
}

bool CSliderCtlCtrl::OnMouse(uint32_t message, int32_t x, int32_t y) {
  FormWindow* w = window();
  if (w == nullptr) return false;
  switch (message) {
    case LWM_LBUTTONDOWN:
      if (!FilterLButtonDown()) return true;
      dragging_ = true;
      w->set_position(position_at(x, y));
      break;
    case LWM_MOUSEMOVE:
      if (!dragging_) return false;
      w->set_position(position_at(x, y));
      break;
    case LWM_LBUTTONUP: {
      if (!dragging_) return false;
      dragging_ = false;
      const int32_t before = stored_.position;
      stored_.position = w->position;
      if (before != stored_.position) {
        FireEvent(kValueChangedEvent);
        SetModifiedFlag();
        Recalculate();
      }
      break;
    }
    default: return false;
  }
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

bool CSliderCtlCtrl::OnKey(uint32_t message, uintptr_t key) {
  FormWindow* w = window();
  if (message != LWM_KEYDOWN || w == nullptr) return false;
  int64_t p = w->position;
  switch (key) {
    case slider_detail::kKeyLeft:
    case slider_detail::kKeyUp: p -= w->line_size; break;
    case slider_detail::kKeyRight:
    case slider_detail::kKeyDown: p += w->line_size; break;
    case slider_detail::kKeyPageUp: p -= w->page_size; break;
    case slider_detail::kKeyPageDown: p += w->page_size; break;
    case slider_detail::kKeyHome: p = w->range_min; break;
    case slider_detail::kKeyEnd: p = w->range_max; break;
    default: return false;
  }
  w->set_position(static_cast<int32_t>(std::clamp<int64_t>(p, INT32_MIN, INT32_MAX)));
  NotifyChanged(LWCHANGE_REDRAW);
  return true;
}

void CSliderCtlCtrl::DrawWindow(ILWCanvas& canvas, const LWRect& bounds) {
  const LWRect r = DrawDesignFrame(canvas, bounds);
  const FormWindow& w = *window();
  const bool vertical = (w.style & kTbsVert) != 0;
  const int32_t m = slider_detail::kTrackMargin;
  const int64_t span = std::max<int64_t>(1, int64_t{w.range_max} - w.range_min);
  const int32_t length = std::max(1, (vertical ? r.height() : r.width()) - 2 * m);
  auto at = [&](int64_t value) {
    return (vertical ? r.top : r.left) + m +
           static_cast<int32_t>(std::clamp<int64_t>((value - w.range_min) * length / span, 0, length));
  };
  const int32_t mid = vertical ? (r.left + r.right) / 2 : (r.top + r.bottom) / 2;
  const uint32_t track = lw_rgb(128, 128, 128);
  if (vertical) canvas.Line(mid, r.top + m, mid, r.bottom - m, track);
  else canvas.Line(r.left + m, mid, r.right - m, mid, track);
  if ((w.style & kTbsNoTicks) == 0 && w.tick_frequency > 0 && !(w.ticks_cleared && (w.style & kTbsAutoTicks) == 0)) {
    const bool auto_ticks = (w.style & kTbsAutoTicks) != 0;
    // No more marks than pixels along the track.
    const int64_t step = std::max<int64_t>(auto_ticks ? w.tick_frequency : span, (span + length - 1) / length);
    for (int64_t v = w.range_min; v <= w.range_max; v += step) {
      const int32_t p = at(v);
      if (vertical) canvas.Line(r.right - 6, p, r.right - 2, p, lw_rgb(0, 0, 0));
      else canvas.Line(p, r.bottom - 6, p, r.bottom - 2, lw_rgb(0, 0, 0));
    }
  }
  const int32_t thumb = at(w.position);
  const int32_t h = slider_detail::kThumbHalf;
  const LWRect knob = vertical ? LWRect{r.left + 2, thumb - h, r.right - 8, thumb + h}
                               : LWRect{thumb - h, r.top + 2, thumb + h, r.bottom - 8};
  canvas.FillRect(knob, w.enabled ? lw_rgb(0, 120, 215) : lw_rgb(160, 160, 160));
  canvas.FrameRect(knob, lw_rgb(0, 0, 0));
}

}  // namespace forms
