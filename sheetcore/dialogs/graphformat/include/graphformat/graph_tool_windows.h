// The graph tool windows without widgets: the zoom window (a rectangle dragged over the plot
// area becomes the plot's limits, written into its placeholders) and the cross-hair (trace)
// window (the coordinates under the pointer or of the nearest trace point). While open, a tool
// window is bound to graphs and takes the mouse events a plot region routes to its graph.
#pragma once

#include <string>

#include "sheetgraph/graph2d.h"

class docDocument;

// What the tool windows ask of the worksheet: the graph of the current plot region, the
// region's edits when a tool writes limits (PlotLimitEditor) and the status line.
class GraphToolHost : public PlotLimitEditor {
 public:
  // The laid-out graph of the current region's PLOT node, or null.
  virtual grfGraph2D* current_graph() = 0;
  // The status line shows a message ("" clears it).
  virtual void set_status(const char* key) = 0;
  // The graph's region is drawn again.
  virtual void redraw() = 0;
};

// The host over a document: its current math region, edited and calculated again after the
// limits are written, its views redrawn, the status line through the busy section.
class DocumentGraphToolHost : public GraphToolHost {
 public:
  explicit DocumentGraphToolHost(docDocument& document) : document_(document) {}
  grfGraph2D* current_graph() override;
  void set_status(const char* key) override;
  void redraw() override;
  void replace_limit(tree* old, tree* fresh) override;
  void limits_written(tree* plot) override;

 private:
  docDocument& document_;
};

// The base of both windows: bound while open (binding one unbinds the other), following the
// graph the events reach.
class GraphToolWindowModel : public GraphTool {
 public:
  explicit GraphToolWindowModel(GraphToolHost& host);
  ~GraphToolWindowModel() override;
  GraphToolWindowModel(const GraphToolWindowModel&) = delete;
  GraphToolWindowModel& operator=(const GraphToolWindowModel&) = delete;

  grfGraph2D* tool_target() const override { return target_; }
  void retarget(grfGraph2D* graph) override;
  // Binds this window (it becomes active); the current plot's graph becomes its target.
  void activate();
  bool bound() const { return bound_graph_tool() == this; }
  // An X-Y graph (or no graph) shows the X-Y layout, a polar graph the polar one.
  bool polar_layout() const { return target_ != nullptr && target_->is_polar(); }

 protected:
  virtual void target_changed() {}

  GraphToolHost& host_;
  grfGraph2D* target_ = nullptr;
};

// The zoom window. Fields: x lower, x upper, y lower, y upper (X-Y) or the radius (polar).
// On an X-Y graph a rectangle is dragged over the plot area; on a polar graph a circle is
// dragged from the centre, and its radius becomes the upper radial limit.
class ZoomToolModel : public GraphToolWindowModel {
 public:
  enum Field { X_LOWER, X_UPPER, Y_LOWER, Y_UPPER, RADIUS, FIELD_COUNT };

  explicit ZoomToolModel(GraphToolHost& host);
  ~ZoomToolModel() override;

  void on_graph_event(dspGraphicsContext* gc, int mode, shpPoint p) override;
  // The window's title key ("XYZoomTitle" or "PolarZoomTitle").
  const char* title_key() const { return polar_layout() ? "PolarZoomTitle" : "XYZoomTitle"; }
  const std::string& field(Field f) const { return fields_[f]; }
  // The rectangle in the graph's pixels (empty when none is present).
  const shpRect& rectangle() const { return rect_; }
  bool rectangle_present() const { return present_; }
  // The limits under the rectangle: x lower, x upper, y lower, y upper.
  const DataWindow& working_limits() const { return working_; }
  // The radius of the polar zoom circle (radial units) and the circle in pixels (-1: none).
  double zoom_radius() const { return zoom_radius_; }
  int circle() const { return circle_; }

  // Buttons: Zoom is enabled by a rectangle, Unzoom by a zoom to undo, Full View by a gesture
  // on the target graph.
  bool can_zoom() const { return present_; }
  bool can_unzoom() const { return target_ != nullptr && target_->zoomed(); }
  bool can_full_view() const { return target_ != nullptr && gesture_; }
  // The rectangle's limits become the plot's (written into its placeholders, calculated
  // again); without a rectangle "CantXYZoom" and false.
  bool zoom();
  // The limits before the zoom come back; false when there is none to undo.
  bool unzoom();
  // Every limit becomes automatic again.
  bool full_view();
  // OK zooms to a rectangle still present; Cancel undoes the zoom. Both unbind the window.
  void ok();
  void cancel();

 private:
  void target_changed() override;
  void clear_fields();
  void update_working();
  void on_polar_event(int mode, shpPoint p);
  // Shows the rectangle or circle on the target graph.
  void show_overlay();

  std::string fields_[FIELD_COUNT];
  shpRect rect_;
  shpPoint anchor_, grab_;
  bool present_ = false, resizing_ = false, moving_ = false, gesture_ = false;
  DataWindow working_;
  double zoom_radius_ = 0;
  int circle_ = -1;
  bool dragging_ = false;
};

// The cross-hair (trace) window: two read-outs (x and y, or radius and angle).
class CrossHairModel : public GraphToolWindowModel {
 public:
  explicit CrossHairModel(GraphToolHost& host);
  // The window closed: its cross-hair goes from the graph, which is drawn again.
  ~CrossHairModel() override;

  void on_graph_event(dspGraphicsContext* gc, int mode, shpPoint p) override;
  // Title and captions by the layout.
  const char* title_key() const { return polar_layout() ? "PolarCrosshairDlg" : "XYCrosshairDlg"; }
  const char* first_caption_key() const { return polar_layout() ? "RadiusCrosshairLabel" : "XCrosshairLabel"; }
  const char* second_caption_key() const { return polar_layout() ? "AngleCrosshairLabel" : "YCrosshairLabel"; }
  // The copy buttons' texts by the layout.
  const char* first_button_key() const { return polar_layout() ? "RadiusCrosshairButton" : "XCrosshairButton"; }
  const char* second_button_key() const { return polar_layout() ? "AngleCrosshairButton" : "YCrosshairButton"; }
  const std::string& first() const { return first_; }
  const std::string& second() const { return second_; }
  // With track data on the cross-hair snaps to the nearest point of any trace.
  void set_track_data(bool on) { track_ = on; }
  bool track_data() const { return track_; }
  // The cross-hair at a pixel of the target graph; false outside its plot area or without data.
  bool move_to(shpPoint p);
  // Along the current trace by points (arrow keys), or to the trace above (+1) or below (-1).
  bool step_point(int steps);
  bool step_trace(int direction);
  // Where the cross-hair stands, in the graph's pixels.
  shpPoint position() const { return position_; }

 private:
  void target_changed() override;
  void show(double a, double b);
  // The cross hair on a trace's point, its values shown: true.
  bool show_point(const TracePoint& t);

  std::string first_, second_;
  bool track_ = true;
  shpPoint position_;
};
