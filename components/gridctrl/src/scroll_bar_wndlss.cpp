#include "gridctrl/scroll_bar_wndlss.h"

#include <algorithm>
#include <cmath>

namespace scrollbarcolours {
constexpr uint32_t kTrack = lw_rgb(0xE0, 0xE0, 0xE0);
constexpr uint32_t kFace = lw_rgb(0xF0, 0xF0, 0xF0);
constexpr uint32_t kLight = lw_rgb(0xE3, 0xE3, 0xE3);
constexpr uint32_t kDarkShadow = lw_rgb(0x69, 0x69, 0x69);
constexpr uint32_t kHighlight = lw_rgb(0xFF, 0xFF, 0xFF);
constexpr uint32_t kShadow = lw_rgb(0xA0, 0xA0, 0xA0);
constexpr uint32_t kArrow = lw_rgb(0, 0, 0);
}  // namespace scrollbarcolours

void CScrollBarWndlss::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  rect_ = {left, top, right, bottom};
  button_ = orientation_ == 0 ? std::min(rect_.height(), rect_.width() / 2)
                              : std::min(rect_.width(), rect_.height() / 2);
  layout_thumb();
}

void CScrollBarWndlss::SetScrollInfo(const GridScrollInfo& in) {
  if (in.mask & SIF_PAGE) {
    info_.page = in.page;
    if (int64_t{info_.max} + 1 < int64_t{info_.page} + info_.pos)
      info_.max = static_cast<int32_t>(int64_t{info_.page} + info_.pos - 1);
  }
  if (in.mask & SIF_RANGE) {
    info_.min = in.min;
    info_.max = in.max;
  }
  if (in.mask & SIF_POS) {
    info_.pos = in.pos;
    if (int64_t{info_.max} + 1 < int64_t{info_.page} + info_.pos)
      info_.max = static_cast<int32_t>(int64_t{info_.page} + info_.pos - 1);
  }
  if (in.mask & SIF_TRACKPOS) info_.track_pos = in.track_pos;
  if (!dragging_) layout_thumb();
}

void CScrollBarWndlss::layout_thumb() {
  const int64_t span = int64_t{info_.max} - info_.min + 1;
  const int64_t track = std::max(track_length(), 0);
  thumb_len_ = static_cast<int32_t>(span > 0 ? track * info_.page / span : track);
  thumb_len_ = std::max(thumb_len_, 10);
  const int64_t positions = span - int64_t{info_.page};
  const int64_t room = track - thumb_len_;
  thumb_pos_ = button_;
  if (positions > 0 && room > 0) thumb_pos_ = static_cast<int32_t>(button_ + room * (info_.pos - info_.min) / positions);
}

int32_t CScrollBarWndlss::SetScrollPos(int32_t position) {
  const int32_t previous = info_.pos;
  GridScrollInfo in;
  in.mask = SIF_POS;
  in.pos = position;
  SetScrollInfo(in);
  return previous;
}

LWRect CScrollBarWndlss::part_rect(int32_t from, int32_t to) const {
  if (orientation_ == 0) return {rect_.left + from, rect_.top, rect_.left + to, rect_.bottom};
  return {rect_.left, rect_.top + from, rect_.right, rect_.top + to};
}

void CScrollBarWndlss::Draw(ILWCanvas& canvas, int32_t ox, int32_t oy) const {
  using namespace scrollbarcolours;
  auto shifted = [&](LWRect r) { return LWRect{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy}; };
  canvas.FillRect(shifted(rect_), kTrack);
  auto raised = [&](LWRect r) {
    r = shifted(r);
    canvas.FillRect(r, kFace);
    canvas.Line(r.left, r.top, r.right - 1, r.top, kLight);
    canvas.Line(r.left, r.top, r.left, r.bottom - 1, kLight);
    canvas.Line(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, kDarkShadow);
    canvas.Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, kDarkShadow);
    canvas.Line(r.left + 1, r.top + 1, r.right - 2, r.top + 1, kHighlight);
    canvas.Line(r.left + 1, r.top + 1, r.left + 1, r.bottom - 2, kHighlight);
    canvas.Line(r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, kShadow);
    canvas.Line(r.right - 2, r.top + 1, r.right - 2, r.bottom - 2, kShadow);
  };
  raised(part_rect(0, button_));
  raised(part_rect(length() - button_, length()));
  raised(part_rect(thumb_pos_, thumb_pos_ + thumb_len_));
  // Arrows: triangles pointing away from the track, drawn as lines of shrinking width.
  const auto d = static_cast<int32_t>(std::lround(0.2 * button_));
  const auto w = static_cast<int32_t>((0.25 * thickness() + 0.5) / 2);
  const int32_t centre = thickness() / 2;
  const int32_t tip = (button_ - d) / 2;
  for (int32_t end = 0; end < 2; ++end)
    for (int32_t i = 0; i <= d; ++i) {
      const int32_t half = d == 0 ? w : w * i / d;
      const int32_t at = end == 0 ? tip + i : length() - 1 - tip - i;
      if (orientation_ == 0)
        canvas.Line(rect_.left + ox + at, rect_.top + oy + centre - half, rect_.left + ox + at,
                    rect_.top + oy + centre + half, kArrow);
      else
        canvas.Line(rect_.left + ox + centre - half, rect_.top + oy + at, rect_.left + ox + centre + half,
                    rect_.top + oy + at, kArrow);
    }
}

int32_t CScrollBarWndlss::HitTest(int32_t x, int32_t y) const {
  if (x < rect_.left || x >= rect_.right || y < rect_.top || y >= rect_.bottom) return -1;
  const int32_t p = along(x, y);
  if (p < track_start()) return 0;
  if (p >= track_end()) return 1;
  if (p < thumb_pos_) return 2;
  if (p > thumb_pos_ + thumb_len_) return 3;
  return 5;
}

void CScrollBarWndlss::scroll(int32_t code, int32_t position) {
  if (owner_ != nullptr) owner_->ScrollByCode(orientation_, code, position, this);
}

void CScrollBarWndlss::repeat_step(int32_t code) {
  if ((code == 1 || code == 3) && int64_t{info_.max} >= int64_t{info_.pos} + info_.page) scroll(code, info_.pos);
  else if ((code == 0 || code == 2) && info_.min < info_.pos) scroll(code, info_.pos);
}

void CScrollBarWndlss::OnLButtonDown(int32_t x, int32_t y) {
  last_x_ = x, last_y_ = y;
  const int32_t code = HitTest(x, y);
  if (code >= 0 && code <= 3) {
    repeat_step(code);
    repeat_ = true;
  } else if (code == 5) {
    drag_offset_ = along(x, y) - thumb_pos_;
    dragging_ = true;
  }
}

void CScrollBarWndlss::OnMouseMove(bool left_held, int32_t x, int32_t y) {
  if (!left_held) {
    dragging_ = false;
    repeat_ = false;
    return;
  }
  if (repeat_) last_x_ = x, last_y_ = y;
  if (!dragging_) return;
  const int32_t p = along(x, y);
  const int32_t room = track_end() - thumb_len_;
  if (p <= track_start()) {
    thumb_pos_ = track_start();
    return;
  }
  if (p >= length() - button_) {
    thumb_pos_ = room;
    return;
  }
  int32_t t = p - drag_offset_;
  if (t <= track_start()) {
    t = track_start();
    drag_offset_ = p - t;
  } else if (t > room) {
    t = room;
    drag_offset_ = p - t;
  }
  thumb_pos_ = t;
  const int64_t denominator = int64_t{track_length()} - thumb_len_;
  if (denominator <= 0) return;
  const auto position = static_cast<int32_t>((int64_t{thumb_pos_} - track_start()) *
                                             (int64_t{info_.max} - info_.min - info_.page + 1) / denominator);
  if (position != info_.pos && position >= info_.min && position <= info_.max) scroll(SB_THUMBTRACK, position);
}

void CScrollBarWndlss::OnLButtonUp(int32_t, int32_t) {
  if (dragging_) {
    dragging_ = false;
    const double denominator = static_cast<double>(track_length()) - thumb_len_;
    if (denominator > 0) {
      const auto position = static_cast<int32_t>(std::lround(
          (thumb_pos_ - track_start()) * (static_cast<double>(info_.max) - info_.min - info_.page + 1) / denominator));
      if (position != info_.pos && position >= info_.min && position <= info_.max) scroll(SB_THUMBTRACK, position);
    }
  }
  repeat_ = false;
}

void CScrollBarWndlss::OnTimer() {
  if (!repeat_) return;
  const int32_t code = HitTest(last_x_, last_y_);
  if (code >= 0 && code <= 3) repeat_step(code);
}
