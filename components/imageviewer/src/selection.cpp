// Selection tools: clamping, the mouse rules and the update event.
#include <algorithm>

#include "imageviewer/image_view.h"

namespace imageviewer {

namespace {

Selection normalised(Selection s) {
  if (s.left > s.right) std::swap(s.left, s.right);
  if (s.top > s.bottom) std::swap(s.top, s.bottom);
  return s;
}

}  // namespace

void ImageView::fire_update_event() {
  if (!event_guard_) {
    event_guard_ = true;
    try {
      host_->fire_update();
    } catch (...) {
      // A host that fails to answer the event does not stop the viewer.
    }
  }
  event_guard_ = false;
}

void ImageView::clamp_selection() {
  const int w = displayed().width(), h = displayed().height();
  Selection& s = state_.selection;
  auto limit = [](int& v, int top) { v = std::max(std::min(v, top), 0); };
  switch (state_.mouse_action) {
    case kToolPoint:
      limit(s.left, w - 1);
      limit(s.top, h - 1);
      break;
    case kToolRectangle:
      s = normalised(s);
      s.right = std::min(s.right, w - 1);
      s.left = std::max(s.left, 0);
      s.bottom = std::min(s.bottom, h - 1);
      s.top = std::max(s.top, 0);
      break;
    case kToolRow:
      limit(s.top, h - 1);
      break;
    case kToolColumn:
      limit(s.left, w - 1);
      break;
    default:
      break;
  }
}

void ImageView::set_tool(int16_t tool) {
  state_.mouse_action = tool;
  state_.selection = Selection{};
  host_->redraw();
}

void ImageView::select_all() {
  const Picture& pic = displayed();
  if (pic.empty()) return;
  const Selection all{0, 0, pic.width() - 1, pic.height() - 1};
  if (state_.mouse_action == kToolRectangle && normalised(state_.selection) == all) return;
  state_.mouse_action = kToolRectangle;
  state_.selection = all;
  fire_if_output();
  changed();
}

void ImageView::click_rule(Point q) {
  const Picture& pic = displayed();
  const Point qc{std::clamp(q.x, 0, std::max(pic.width() - 1, 0)), std::clamp(q.y, 0, std::max(pic.height() - 1, 0))};
  Selection& s = state_.selection;
  bool moved = false;
  switch (state_.mouse_action) {
    case kToolPoint:
      moved = q.x != s.left || q.y != s.top;
      s.left = qc.x;
      s.top = qc.y;
      break;
    case kToolRectangle: {
      const Selection n = normalised(s);
      selection_changed_ = false;
      if (qc.x >= n.left && qc.x < n.right && qc.y >= n.top && qc.y < n.bottom) {
        creating_rect_ = false;
      } else {
        s = Selection{qc.x, qc.y, qc.x, qc.y};
        creating_rect_ = true;
        selection_changed_ = true;
      }
      host_->mark_modified();
      return;
    }
    case kToolRow:
      moved = qc.y != s.top;
      s.top = qc.y;
      break;
    case kToolColumn:
      moved = qc.x != s.left;
      s.left = qc.x;
      break;
    default:
      return;
  }
  if (moved) {
    selection_changed_ = true;
    host_->mark_modified();
  }
}

void ImageView::drag_rule(Point q, Point last) {
  const Picture& pic = displayed();
  const int w = pic.width(), h = pic.height();
  Selection& s = state_.selection;
  switch (state_.mouse_action) {
    case kToolPoint:
    case kToolRow:
    case kToolColumn:
      click_rule(q);
      return;
    case kToolRectangle:
      break;
    default:
      return;
  }
  if (creating_rect_) {
    const Point qc{std::clamp(q.x, 0, std::max(w - 1, 0)), std::clamp(q.y, 0, std::max(h - 1, 0))};
    if (qc.x != s.right || qc.y != s.bottom) selection_changed_ = true;
    s.right = qc.x;
    s.bottom = qc.y;
  } else {
    const int dx = q.x - last.x, dy = q.y - last.y;
    if (dx != 0 || dy != 0) selection_changed_ = true;
    s.left += dx, s.right += dx, s.top += dy, s.bottom += dy;
    const int min_x = std::min(s.left, s.right), min_y = std::min(s.top, s.bottom);
    const int max_x = std::max(s.left, s.right), max_y = std::max(s.top, s.bottom);
    int shift_x = 0, shift_y = 0;
    if (min_x < 0 || min_y < 0) {
      shift_x = min_x < 0 ? -min_x : 0;
      shift_y = min_y < 0 ? -min_y : 0;
    } else {
      shift_x = max_x >= w ? w - max_x - 1 : 0;
      shift_y = max_y >= h ? h - max_y - 1 : 0;
    }
    s.left += shift_x, s.right += shift_x, s.top += shift_y, s.bottom += shift_y;
  }
  host_->mark_modified();
}

bool ImageView::mouse_down(Point client, int cx, int cy, bool ui_active, bool drag_started) {
  const Selection before = state_.selection;
  bool captured = false;
  if (!displayed().empty()) {
    const Point q = client_to_image(client, cx, cy);
    if (state_.mouse_action != kToolPan) {
      click_rule(q);
      host_->redraw();
    }
    if (ui_active) captured = state_.mouse_action != kToolPan || drag_started;
    if (!captured && state_.any_output()) {
      const bool fire = (state_.mouse_action == kToolPoint && (q.x != before.left || q.y != before.top)) ||
                        (state_.mouse_action == kToolRow && q.y != before.top) ||
                        (state_.mouse_action == kToolColumn && q.x != before.left);
      if (fire) fire_update_event();
    }
  }
  captured_ = captured;
  last_mouse_ = client;
  button_down_ = true;
  return captured;
}

void ImageView::mouse_move(Point client, int cx, int cy, bool captured) {
  if (button_down_) {
    if (captured) {
      if (state_.mouse_action == kToolPan) {
        state_.pan_x += client.x - last_mouse_.x;
        state_.pan_y += client.y - last_mouse_.y;
        changed();
        last_mouse_ = client;
      } else {
        drag_rule(client_to_image(client, cx, cy), client_to_image(last_mouse_, cx, cy));
        host_->redraw();
        last_mouse_ = client;
      }
    } else {
      button_down_ = false;
    }
  }
  const Picture& pic = displayed();
  const Point q = client_to_image(client, cx, cy);
  if (!pic.empty() && q.x >= 0 && q.y >= 0 && q.x < pic.width() && q.y < pic.height())
    host_->pixel_feedback(q.x, q.y, pic.colour(q.x, q.y));
}

void ImageView::mouse_up() {
  if (!displayed().empty() && selection_changed_ && state_.any_output()) {
    fire_update_event();
    selection_changed_ = false;
  }
  captured_ = false;
  button_down_ = false;
}

void ImageView::double_click(Point client, int cx, int cy) {
  if (state_.mouse_action != kToolRectangle) return;
  const Point q = client_to_image(client, cx, cy);
  const Selection& s = state_.selection;
  if (q.x >= s.left && q.x < s.right && q.y >= s.top && q.y < s.bottom) state_.selection = Selection{};
}

}  // namespace imageviewer
