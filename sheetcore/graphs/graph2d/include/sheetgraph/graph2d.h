// The graph display object of a 2-D plot: the X-Y or polar graph its format record owns. It
// lays out and draws the graph from the last plot value through the graphics context, and
// keeps the trace cursor and zoom state. Format pages change a graph only through its format
// accessors and `apply_format`; `redraw` lays the graph out again and tells its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphs/d2_graph_format.h"
#include "sheetcore/geometry.h"
#include "sheetgraph/graph_text.h"
#include "sheetmath/plot_selection.h"

class dspIC;
class dspGraphicsContext;
class tree;

// What a graph reads of the engine's plot value: row 0 of the info matrix (29 columns or
// more; see graphs/auto_limits.h) and each trace's points as x, y pairs.
// `automatic` tells, per limit (x upper, x lower, y upper, y lower), whether its placeholder
// carries the automatic flag: only such limits are rounded to the axis grid.
struct PlotData {
  std::vector<double> info;
  std::vector<std::vector<double>> traces;
  bool automatic[4] = {true, true, true, true};
};

// The data limits of a graph: what zoom chooses and the axes show.
struct DataWindow {
  double x_lower = 0;
  double x_upper = 0;
  double y_lower = 0;
  double y_upper = 0;
  bool operator==(const DataWindow&) const = default;
};

// The point the trace cursor is on: trace and point index, its data values and pixel.
struct TracePoint {
  int trace = -1;
  int index = -1;
  double x = 0;
  double y = 0;
  shpPoint pixel;
  bool found() const { return trace >= 0; }
};

// Room a graph leaves for the placeholders of its PLOT node: a column left of the plot area
// (y side), a band below the axis numbers (x side) and a column right of the plot (polar radial
// limits).
struct ArgumentRoom {
  int left = 0;
  int bottom = 0;
  int right = 0;
};

// Where that room lies after a layout: the y side's right edge, the x side's top and the right
// column's left edge.
struct ArgumentPlaces {
  int y_side_right = 0;
  int x_side_top = 0;
  int right_side_left = 0;
};

// What zoom asks of the owner of the PLOT node when it writes limits: a limit node replaced by
// a fresh subtree (the old one is the owner's to free), then, once all four are written, the
// region calculated again. Without an owner the graph replaces the nodes itself.
class PlotLimitEditor {
 public:
  virtual ~PlotLimitEditor() = default;
  virtual void replace_limit(tree* old, tree* fresh) = 0;
  virtual void limits_written(tree* plot) = 0;
};

// The decimals a zoomed limit is written with: enough to tell a thousandth of its axis's span
// (0 to 15; 15 for an empty span).
int zoom_limit_decimals(double span);

class grfGraph2D;

// A tool window (zoom or cross-hair) bound to graphs: the mouse events the region routes to a
// graph (3 button down, 4 drag, 5 button up, in the graph's pixels) go to it, and it follows
// the graph they reach.
class GraphTool {
 public:
  virtual ~GraphTool() = default;
  virtual grfGraph2D* tool_target() const = 0;
  virtual void retarget(grfGraph2D* graph) = 0;
  virtual void on_graph_event(dspGraphicsContext* gc, int mode, shpPoint p) = 0;
};
// At most one tool is bound; binding one unbinds the other. Null unbinds.
void bind_graph_tool(GraphTool* tool);
GraphTool* bound_graph_tool();
// Open tools, bound or not, are registered: a graph that goes away leaves them without target.
void register_graph_tool(GraphTool* tool);
void unregister_graph_tool(GraphTool* tool);

// The parts of a graph a click can select.
enum class GraphPart { none, x_axis, y_axis, title, x_label, y_label };

class grfGraph2D : public GraphDisplayObject, public GraphSelectionRoute {
 public:
  ~grfGraph2D() override;
  grfGraph2D(const grfGraph2D&) = delete;
  grfGraph2D& operator=(const grfGraph2D&) = delete;

  // The graph of a format: made on first use, and made again when the format's kind no longer
  // matches the graph's (X-Y or polar).
  static grfGraph2D& of(d2_graph_format& format);

  // --- Format accessors ---
  d2_graph_format& format() const { return *format_; }
  const axisFormat& x_axis() const { return format_->x_axis; }
  const axisFormat& y_axis() const { return format_->y_axis; }
  // The style of trace n (0 to 15).
  const trace2D& trace_style(int n) const;
  const char* title() const { return format_->title; }
  // Copies every setting of `source` but its graph object into this graph's format, then
  // redraws. When the kind changes, `of` answers a graph of the new kind from then on.
  void apply_format(const d2_graph_format& source);

  // --- Redrawing ---
  // Lays the graph out again at its next drawing and tells the owner (the region) through the
  // redraw hook.
  void redraw();
  void set_redraw_hook(std::function<void()> hook) { redraw_hook_ = std::move(hook); }
  int redraw_count() const { return redraw_count_; }

  // --- Kind ---
  virtual bool is_polar() const = 0;
  bool is_xy() const { return !is_polar(); }

  // --- Data, layout and drawing ---
  // The PLOT node the graph was last laid out for: zoom writes its limits there.
  void bind_plot_node(tree* plot) { plot_node_ = plot; }
  tree* plot_node() const;
  void set_argument_room(const ArgumentRoom& room) { room_ = room; }
  const ArgumentPlaces& argument_places() const { return places_; }
  // Boxes under the y expressions where each trace's line sample is drawn (trace order).
  void set_argument_samples(std::vector<shpRect> boxes) { samples_ = std::move(boxes); }
  void set_plot_data(PlotData data);
  const PlotData& plot_data() const { return data_; }
  // A plot value with an info row of all its columns.
  bool has_data() const;
  // The graph's extent in device pixels from its format's size (origin at the top left).
  virtual shpRect pack(dspIC* ic) = 0;
  // Draws at the context's origin: axes, traces, legend and title, then the overlays.
  virtual void show(dspGraphicsContext* gc) = 0;
  // Whether the last layout placed data (axes and traces drawn, coordinates convertible).
  bool laid_out_with_data() const { return laid_out_with_data_; }
  // The plotting rectangle of the last layout.
  const shpRect& plot_area() const { return plot_area_; }
  // The message key of the error that kept the last layout from drawing data, or "".
  const char* plot_error() const { return error_; }

  // --- Coordinates ---
  // A data point (x, y; angle and radius on a polar graph) to its pixel; false when it cannot
  // be placed (a logarithm of a value below 0, no layout with data).
  virtual bool data_to_pixel(double x, double y, shpPoint& out) const = 0;
  // A pixel to data values (x and y; on a polar graph x and y of the plane).
  virtual bool pixel_to_data(shpPoint p, double& x, double& y) const = 0;

  // --- Trace cursor ---
  // The point of any trace nearest to a pixel (within the plot area); not found without data.
  TracePoint locate_trace_point(shpPoint p);
  // Moves the cursor along its trace by `steps` points, stopping at the ends.
  TracePoint step_trace_point(int steps);
  // Moves the cursor to the nearest point of another trace above it (+1) or below it (-1),
  // wrapping around from the lowest or highest data when no trace lies that way.
  TracePoint step_trace(int direction);
  const TracePoint& cursor() const { return cursor_; }
  // The cursor goes (the trace window closed): the graph is drawn without its cross-hair.
  void clear_cursor() { cursor_ = {}; }
  // The cursor's readout: "x" and "y" (or "radius" and "angle") with their digits.
  virtual std::string readout() const = 0;

  // --- Zoom ---
  // The limits drawn at the last layout.
  const DataWindow& data_window() const { return window_; }
  // Zooms to the data window under a pixel rectangle of the plot area; false when the
  // rectangle is empty or there is no data.
  virtual bool zoom_to_rect(const shpRect& pixels, PlotLimitEditor* editor = nullptr);
  // Zooms to a data window: the axes show exactly these limits until unzoomed. With a bound
  // PLOT node the limits are also written into its limit placeholders as typed numbers.
  void zoom_to(const DataWindow& window, PlotLimitEditor* editor = nullptr);
  // Back to the limits before the first zoom (the placeholders as they were, typed or
  // automatic); false when not zoomed.
  bool unzoom(PlotLimitEditor* editor = nullptr);
  // Back to automatic limits from the data: the placeholders become empty and automatic.
  virtual void zoom_full_view(PlotLimitEditor* editor = nullptr);
  bool zoomed() const { return zoom_.has_value(); }
  // What the zoom tool shows over the plot, drawn inverted: a rectangle (X-Y graphs) or a
  // circle of `circle` pixels around the plot centre (polar graphs); none by default.
  struct ZoomOverlay {
    shpRect rect;
    int circle = -1;
    bool operator==(const ZoomOverlay&) const = default;
  };
  void set_zoom_overlay(const ZoomOverlay& overlay) { overlay_ = overlay; }
  const ZoomOverlay& zoom_overlay() const { return overlay_; }

  // --- Part selection ---
  // Selects the part under a point (none when the point lies on no part) and draws its
  // outline dotted; the part selected.
  GraphPart select_part_at(dspGraphicsContext* gc, shpPoint p);
  GraphPart selected_part() const { return selected_; }
  // The type name of the selected part: "grfOldAxis" or "grfAxisPolar", "graphTitle",
  // "axisLabel", or "" when none is selected.
  const char* selected_type_name() const;
  // The axis family of a selected axis (1 X-Y, 2 polar), else 0.
  int selected_axis_family() const;
  // The owner code of a selected title (1 X-Y, 2 polar), else 0.
  int selected_title_owner() const;
  // The owner code of a selected axis label (1), else 0.
  int selected_label_owner() const;
  // The box of a part at the last layout (empty when the graph has none).
  shpRect part_box(GraphPart part) const;
  // The title text of the last layout, or null when no title is shown.
  const graphTitle* title_text() const { return title_text_.get(); }
  // Mouse events routed by the region: a button release (5) selects the part under the point.
  void route_selection(dspGraphicsContext* context, int mode, int x, int y) override;

 protected:
  explicit grfGraph2D(d2_graph_format& format) : format_(&format) {}

  // The linear mapping of the trace set from axis units into the plot area, clamped to
  // +-30000 pixels.
  shpPoint scale_point(double x, double y) const;
  // Axis units of a data value: the guarded logarithm on a logarithmic axis.
  static bool to_axis_units(double& v, bool log);
  // Draws every trace, its argument sample and legend entry (trace_drawing.cpp).
  void draw_traces(dspGraphicsContext* gc);
  void draw_legend(dspGraphicsContext* gc);
  // Lays out the legend below the plot area from `top`; its height.
  int layout_legend(dspIC* ic, int top);
  // Draws each trace's line sample in its box under its y expression.
  void draw_argument_samples(dspGraphicsContext* gc);
  // Draws the title centred over the plot area (above or below it).
  void draw_title(dspGraphicsContext* gc);
  // The title's height when it is shown, else 0.
  int title_height(dspIC* ic) const;
  // Builds the title text and places it (after the legend's layout); its box, empty when the
  // title is not shown.
  shpRect place_title(dspIC* ic);

  // After a layout: the trace cursor moves with its point (and goes when the point is gone).
  void keep_cursor_on_its_point();
  // The points of trace n as x, y pairs (empty when there is none).
  const std::vector<double>& trace_points(int n) const;
  int trace_count() const { return static_cast<int>(data_.traces.size()); }

  d2_graph_format* format_;
  PlotData data_;
  shpRect plot_area_;
  bool needs_layout_ = true;
  const char* error_ = "";
  // Scales of the last layout in axis units (decades on a logarithmic axis).
  double x_min_ = 0, x_span_ = 0, y_min_ = 0, y_span_ = 0;
  bool x_log_ = false, y_log_ = false;
  bool laid_out_with_data_ = false;
  shpRect legend_box_;
  shpRect part_boxes_[6];
  GraphPart selected_ = GraphPart::none;
  DataWindow window_;
  std::optional<DataWindow> zoom_;      // the window chosen by zoom
  std::optional<DataWindow> unzoomed_;  // the limits before the first zoom
  bool full_view_ = false;              // automatic limits asked for by the full view
  TracePoint cursor_;
  ZoomOverlay overlay_;
  std::unique_ptr<graphTitle> title_text_;
  ArgumentRoom room_;
  ArgumentPlaces places_;
  std::vector<shpRect> samples_;

 private:
  // Writes the four limits (x lower, x upper, y lower, y upper) into the bound PLOT node.
  void write_limit_trees(tree* const fresh[4], PlotLimitEditor* editor);

 protected:
  // Full view of the limits of `which` (x lower, x upper, y lower, y upper): those become
  // empty automatic placeholders.
  void full_view_of(const bool which[4], PlotLimitEditor* editor);

 private:
  void forget_saved_limits();

  tree* plot_node_ = nullptr;
  // The limit subtrees before the first zoom (x lower, x upper, y lower, y upper), copies.
  tree* saved_limits_[4] = {};
  std::function<void()> redraw_hook_;
  int redraw_count_ = 0;
};

// The guarded logarithm of values placed on logarithmic axes: log10 x for x > 0, log10 2^-52
// for -2^-52 <= x <= 0, and 0 with `error` set below that.
double plot_log10(double x, bool& error);
