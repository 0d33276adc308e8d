// A scroll bar that a table without a window of its own lays out, draws and feeds with the
// mouse; it reports scrolling to its owner with the codes of a system bar.
#pragma once

#include <cstdint>

#include "lwfc/control_interfaces.h"

// Scroll codes.
enum GridScrollCode : int32_t {
  SB_LINEUP = 0, SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7, SB_ENDSCROLL = 8,
};

// Scroll-info mask bits.
enum GridScrollMask : uint32_t { SIF_RANGE = 1, SIF_PAGE = 2, SIF_POS = 4, SIF_TRACKPOS = 16 };

struct GridScrollInfo {
  uint32_t mask = 0;
  int32_t min = 0, max = 0;
  uint32_t page = 0;
  int32_t pos = 0, track_pos = 0;
};

class CScrollBarWndlss;

class GridScrollOwner {
 public:
  // bar: 0 horizontal, 1 vertical.
  virtual void ScrollByCode(int32_t bar, int32_t code, int32_t position, CScrollBarWndlss* source) = 0;

 protected:
  ~GridScrollOwner() = default;
};

class CScrollBarWndlss {
 public:
  explicit CScrollBarWndlss(int32_t orientation) : orientation_(orientation) {}
  virtual ~CScrollBarWndlss() = default;

  void SetOwner(GridScrollOwner* owner) { owner_ = owner; }
  void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void SetScrollInfo(const GridScrollInfo& info);
  int32_t SetScrollPos(int32_t position);
  // Draws at the origin (the owner's object rectangle's top-left).
  void Draw(ILWCanvas& canvas, int32_t origin_x, int32_t origin_y) const;
  // 0 line up, 1 line down, 2 page up, 3 page down, 5 thumb, -1 none.
  int32_t HitTest(int32_t x, int32_t y) const;
  void OnLButtonDown(int32_t x, int32_t y);
  void OnMouseMove(bool left_held, int32_t x, int32_t y);
  void OnLButtonUp(int32_t x, int32_t y);
  void OnTimer();

  const LWRect& rect() const { return rect_; }
  int32_t orientation() const { return orientation_; }
  int32_t button_size() const { return button_; }
  int32_t thumb_position() const { return thumb_pos_; }
  int32_t thumb_length() const { return thumb_len_; }
  const GridScrollInfo& info() const { return info_; }
  bool dragging() const { return dragging_; }
  bool repeating() const { return repeat_; }

 private:
  int32_t length() const { return orientation_ == 0 ? rect_.width() : rect_.height(); }
  int32_t thickness() const { return orientation_ == 0 ? rect_.height() : rect_.width(); }
  int32_t along(int32_t x, int32_t y) const { return orientation_ == 0 ? x - rect_.left : y - rect_.top; }
  int32_t track_start() const { return button_; }
  int32_t track_end() const { return length() - button_; }
  int32_t track_length() const { return track_end() - track_start(); }
  void layout_thumb();
  void scroll(int32_t code, int32_t position);
  void repeat_step(int32_t code);
  LWRect part_rect(int32_t from, int32_t to) const;

  int32_t orientation_;
  GridScrollOwner* owner_ = nullptr;
  LWRect rect_;
  int32_t button_ = 0;
  int32_t thumb_pos_ = 0, thumb_len_ = 0;
  GridScrollInfo info_;
  bool dragging_ = false;
  int32_t drag_offset_ = 0;
  bool repeat_ = false;
  int32_t last_x_ = 0, last_y_ = 0;
};
