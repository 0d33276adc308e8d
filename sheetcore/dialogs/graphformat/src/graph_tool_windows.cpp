#include "graphformat/graph_tool_windows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/busy_section.h"
#include "graphformat/current_plot.h"
#include "graphs/plot_nodes.h"
#include "sheetcore/document.h"
#include "sheetgraph/axis_scale.h"
#include "sheetgraph/polar_graph.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace graph_tool_windows_cpp {

shpPoint clamp_into(const shpRect& a, shpPoint p) {
  return {std::clamp(p.x, a.left(), a.right()), std::clamp(p.y, a.top(), a.bottom())};
}

bool inside(const shpRect& r, shpPoint p) {
  return p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

std::string printed(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

eqRegion* current_math_region(docDocument& document) {
  docRegion* region = document.current_region();
  return region != nullptr ? region->castToEq() : nullptr;
}

}  // namespace graph_tool_windows_cpp

// ---- the document host

grfGraph2D* DocumentGraphToolHost::current_graph() { return current_plot_graph(&document_); }

void DocumentGraphToolHost::set_status(const char* key) {
  if (key == nullptr || *key == '\0') set_busy_status_text("");
  else set_busy_status_message(key);
}

void DocumentGraphToolHost::redraw() {
  // The cross-hair and the zoom rectangle are drawn with the graph: its region is drawn afresh.
  if (eqRegion* math = graph_tool_windows_cpp::current_math_region(document_)) {
    math->drop_cached_picture();
    math->invalidate_self(1);
  }
  document_.UpdateAllViews(HINT_REDRAW);
}

void DocumentGraphToolHost::replace_limit(tree* old, tree* fresh) {
  eqRegion* math = graph_tool_windows_cpp::current_math_region(document_);
  if (math != nullptr && tree_contains(math->get_eqn(), old)) {
    const bool holds_cursor = math->getCurrentNode() != nullptr && tree_contains(old, math->getCurrentNode());
    math->replaceNode(old, fresh);
    if (holds_cursor) math->setCurrentNode(fresh);
  } else {
    tree* parent = old->parent;
    if (parent->left == old) parent->hangLeft(fresh);
    else parent->hangRight(fresh);
    old->parent = nullptr;
  }
  selltree(old);
}

void DocumentGraphToolHost::limits_written(tree* plot) {
  eqRegion* math = graph_tool_windows_cpp::current_math_region(document_);
  if (math != nullptr && tree_contains(math->get_eqn(), plot)) {
    math->cursor_stream().rebuild(math->get_eqn(), math->getCurrentNode());
    math->editing_change_made(plot, 1);
    if (!document_.get_inhibit()) {
      document_.tsCalculate();
      document_.UpdateAllViews(HINT_RESULTS);
    }
  }
  document_.UpdateAllViews(HINT_REDRAW);
}

// ---- both windows

GraphToolWindowModel::GraphToolWindowModel(GraphToolHost& host) : host_(host), target_(host.current_graph()) {
  register_graph_tool(this);
}

GraphToolWindowModel::~GraphToolWindowModel() { unregister_graph_tool(this); }

void GraphToolWindowModel::retarget(grfGraph2D* graph) {
  target_ = graph;
  target_changed();
}

void GraphToolWindowModel::activate() {
  if (grfGraph2D* graph = host_.current_graph(); graph != nullptr && graph != target_) retarget(graph);
  bind_graph_tool(this);
}

// ---- zoom

ZoomToolModel::ZoomToolModel(GraphToolHost& host) : GraphToolWindowModel(host) {
  host_.set_status("ZoomDlg");
}

ZoomToolModel::~ZoomToolModel() {
  if (target_ != nullptr) target_->set_zoom_overlay({});
}

void ZoomToolModel::target_changed() {
  rect_ = {};
  circle_ = -1;
  present_ = resizing_ = moving_ = gesture_ = dragging_ = false;
  clear_fields();
}

void ZoomToolModel::show_overlay() {
  if (target_ == nullptr) return;
  grfGraph2D::ZoomOverlay overlay;
  if (polar_layout()) overlay.circle = circle_;
  else if (present_ || resizing_ || moving_) overlay.rect = rect_;
  target_->set_zoom_overlay(overlay);
}

void ZoomToolModel::on_polar_event(int mode, shpPoint p) {
  using namespace graph_tool_windows_cpp;
  auto* polar = dynamic_cast<polarGraph*>(target_);
  if (polar == nullptr) return;
  if (mode == 3) {
    if (target_->x_axis().log_scale || target_->y_axis().log_scale) {
      gesture_ = false;
      host_.set_status("ZoomLog");
      return;
    }
    gesture_ = dragging_ = true;
    present_ = false;
    const PolarCursor c = polar->cursor_to_polar(p);
    circle_ = 0;
    fields_[RADIUS].clear();
    if (c.distance == 0) {
      dragging_ = false;  // no radius at the centre
    } else {
      zoom_radius_ = polar->pixels_to_radius(c.distance);
      fields_[RADIUS] = c.outside ? "0" : printed("%g", zoom_radius_);
      if (c.outside) dragging_ = false;
      present_ = true;
    }
    host_.set_status("ZoomDlg");
  } else if (mode == 4) {
    if (!gesture_ || !dragging_) return;
    const PolarCursor c = polar->cursor_to_polar(p);
    circle_ = c.distance;
    zoom_radius_ = polar->pixels_to_radius(c.distance);
    fields_[RADIUS] = printed("%g", zoom_radius_);
    present_ = c.distance > 0;
  } else if (mode == 5) {
    // A radius is chosen once the press (or drag) left the centre.
    dragging_ = false;
  }
  show_overlay();
  host_.redraw();
}

void ZoomToolModel::clear_fields() {
  for (std::string& f : fields_) f.clear();
}

void ZoomToolModel::update_working() {
  using namespace graph_tool_windows_cpp;
  clear_fields();
  if (target_ == nullptr) return;
  DataWindow w;
  if (!target_->pixel_to_data({rect_.left(), rect_.bottom()}, w.x_lower, w.y_lower) ||
      !target_->pixel_to_data({rect_.right(), rect_.top()}, w.x_upper, w.y_upper))
    return;
  working_ = w;
  if (w.x_lower != w.x_upper && w.y_lower != w.y_upper) {
    fields_[X_LOWER] = printed("%g", w.x_lower);
    fields_[X_UPPER] = printed("%g", w.x_upper);
    fields_[Y_LOWER] = printed("%g", w.y_lower);
    fields_[Y_UPPER] = printed("%g", w.y_upper);
  }
  host_.set_status("ZoomDlg");
}

void ZoomToolModel::on_graph_event(dspGraphicsContext*, int mode, shpPoint p) {
  using namespace graph_tool_windows_cpp;
  if (target_ == nullptr || !target_->laid_out_with_data()) return;
  if (polar_layout()) {
    on_polar_event(mode, p);
    return;
  }
  const shpRect area = target_->plot_area();
  const shpPoint q = clamp_into(area, p);
  if (mode == 3) {
    if (!polar_layout() && (target_->x_axis().log_scale || target_->y_axis().log_scale)) {
      gesture_ = false;
      host_.set_status("ZoomLog");
      return;
    }
    gesture_ = true;
    if (present_ && inside(rect_, p)) {
      moving_ = true;
      resizing_ = false;
      grab_ = q;
    } else {
      rect_ = shpRect(q.x, q.y, q.x, q.y);
      present_ = false;
      moving_ = false;
      resizing_ = true;
      anchor_ = q;
    }
    if (q != p) {  // a press outside the plot area starts nothing
      resizing_ = false;
      present_ = false;
      clear_fields();
      return;
    }
    update_working();
    show_overlay();
    host_.redraw();  // the rectangle follows the pointer
    return;
  }
  if (!gesture_) return;
  if (mode == 4) {
    if (moving_) {
      const int dx = std::clamp(q.x - grab_.x, area.left() - rect_.left(), area.right() - rect_.right());
      const int dy = std::clamp(q.y - grab_.y, area.top() - rect_.top(), area.bottom() - rect_.bottom());
      rect_.translate({dx, dy});
      grab_ = q;
    } else if (resizing_) {
      rect_ = shpRect(std::min(anchor_.x, q.x), std::min(anchor_.y, q.y), std::max(anchor_.x, q.x),
                      std::max(anchor_.y, q.y));
    } else {
      return;
    }
    update_working();
    show_overlay();
    host_.redraw();  // the rectangle follows the pointer
    return;
  }
  if (mode == 5) {
    if (resizing_ || moving_) present_ = rect_.width() > 0 && rect_.height() > 0;
    resizing_ = moving_ = false;
    show_overlay();
    host_.redraw();
  }
}

bool ZoomToolModel::zoom() {
  if (!present_ || target_ == nullptr) {
    host_.set_status("CantXYZoom");
    return false;
  }
  grfGraph2D* graph = target_;
  rect_ = {};
  circle_ = -1;
  present_ = moving_ = false;
  show_overlay();
  if (auto* polar = dynamic_cast<polarGraph*>(graph)) polar->zoom_to_radius(zoom_radius_, &host_);
  else graph->zoom_to(working_, &host_);
  clear_fields();
  host_.redraw();
  return true;
}

bool ZoomToolModel::unzoom() {
  if (target_ == nullptr || !target_->unzoom(&host_)) return false;
  rect_ = {};
  circle_ = -1;
  present_ = moving_ = false;
  show_overlay();
  clear_fields();
  host_.redraw();
  return true;
}

bool ZoomToolModel::full_view() {
  if (!can_full_view()) return false;
  grfGraph2D* graph = target_;
  rect_ = {};
  circle_ = -1;
  present_ = moving_ = false;
  show_overlay();
  graph->zoom_full_view(&host_);
  clear_fields();
  host_.redraw();
  return true;
}

void ZoomToolModel::ok() {
  if (present_) zoom();
  if (bound()) bind_graph_tool(nullptr);
  host_.set_status("");
}

void ZoomToolModel::cancel() {
  unzoom();
  rect_ = {};
  circle_ = -1;
  present_ = false;
  show_overlay();
  if (bound()) bind_graph_tool(nullptr);
  host_.set_status("");
}

// ---- cross-hair

CrossHairModel::CrossHairModel(GraphToolHost& host) : GraphToolWindowModel(host) {}

CrossHairModel::~CrossHairModel() {
  if (target_ == nullptr || !target_->cursor().found()) return;
  target_->clear_cursor();
  host_.redraw();
}

void CrossHairModel::target_changed() {
  first_.clear();
  second_.clear();
}

void CrossHairModel::on_graph_event(dspGraphicsContext*, int mode, shpPoint p) {
  if (mode == 3 || mode == 4) {
    // On a polar graph a press outside the plot circle is ignored; a drag stops at its rim.
    if (auto* polar = dynamic_cast<polarGraph*>(target_); polar != nullptr && polar->laid_out_with_data()) {
      const PolarCursor c = polar->cursor_to_polar(p);
      if (c.outside && mode == 3) return;
      p = c.point;
    }
    move_to(p);
  }
  if (mode == 5) host_.redraw();
}

void CrossHairModel::show(double a, double b) {
  using namespace graph_tool_windows_cpp;
  const shpRect area = target_->plot_area();
  const DataWindow& w = target_->data_window();
  if (polar_layout()) {
    // a: the angle in radians, b: the radius.
    first_ = printed(crosshair_readout_format(w.y_upper - w.y_lower, area.width() / 2 + 1).c_str(), b);
    second_ = printed("%.6g", a * 180 / std::numbers::pi);
    return;
  }
  first_ = printed(crosshair_readout_format(w.x_upper - w.x_lower, area.width() + 1).c_str(), a);
  second_ = printed(crosshair_readout_format(w.y_upper - w.y_lower, area.height() + 1).c_str(), b);
}

bool CrossHairModel::show_point(const TracePoint& t) {
  position_ = t.pixel;
  show(t.x, t.y);
  host_.redraw();
  return true;
}

bool CrossHairModel::move_to(shpPoint p) {
  using namespace graph_tool_windows_cpp;
  if (target_ == nullptr || !target_->laid_out_with_data() || !inside(target_->plot_area(), p)) return false;
  if (track_) {
    if (const TracePoint t = target_->locate_trace_point(p); t.found()) return show_point(t);
  }
  double x = 0, y = 0;
  if (!target_->pixel_to_data(p, x, y)) return false;
  position_ = p;
  if (auto* polar = dynamic_cast<polarGraph*>(target_)) {
    // The radius of the circle through the point and its angle, counterclockwise.
    const PolarCursor c = polar->cursor_to_polar(p);
    show(c.angle * std::numbers::pi / 180, polar->pixels_to_radius(c.distance));
  } else {
    show(x, y);
  }
  host_.redraw();
  return true;
}

bool CrossHairModel::step_point(int steps) {
  if (target_ == nullptr || !target_->cursor().found()) return false;
  return show_point(target_->step_trace_point(steps));
}

bool CrossHairModel::step_trace(int direction) {
  if (target_ == nullptr || !target_->cursor().found()) return false;
  return show_point(target_->step_trace(direction));
}
