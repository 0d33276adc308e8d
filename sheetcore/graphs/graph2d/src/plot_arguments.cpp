#include "sheetgraph/plot_arguments.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/busy_section.h"
#include "display/font_styles.h"
#include "draw/font_scope.h"
#include "draw/graphics_context.h"
#include "graphs/plot_limits.h"
#include "sheetgraph/graph2d.h"
#include "sheetmath/layout.h"
#include "sheetmath/layout_host.h"
#include "sheetmath/plot_sides.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace plot_arguments_cpp {

// A limit node's own flag that, like the automatic flag, lets an empty graph clear it.
constexpr uint32_t kClearableLimit = 0x10000;

bool is_bind(const tree* n) { return n != nullptr && n->NTYPE() == nw::BIND; }
bool is_empty(const tree* n) { return n == nullptr || n->NTYPE() == nw::NULLO; }

tree* placeholder_pair(std::vector<tree*>& made) {
  tree* bind = buynode_with_placeholders(nw::BIND);
  if (bind == nullptr) return nullptr;
  made.push_back(bind->left);
  made.push_back(bind->right);
  return bind;
}

// BIND(BIND(BIND(upper, lower), BIND(marker 1, marker 2)), list); null when memory runs out.
tree* nested_side(tree* list, std::vector<tree*>& made) {
  const size_t before = made.size();
  tree* limits = placeholder_pair(made);
  tree* markers = placeholder_pair(made);
  tree* settings = buynode(nw::BIND);
  tree* top = buynode(nw::BIND);
  if (limits == nullptr || markers == nullptr || settings == nullptr || top == nullptr) {
    selltree(limits);
    selltree(markers);
    selltree(settings);
    selltree(top);
    made.resize(before);
    return nullptr;
  }
  settings->hangLeft(limits);
  settings->hangRight(markers);
  top->hangLeft(settings);
  top->hangRight(list);
  return top;
}

bool upgrade_sides(tree* plot, std::vector<tree*>& made) {
  if (plot == nullptr || plot->NTYPE() != nw::PLOT) return false;
  bool changed = false;
  for (const bool left : {true, false}) {
    tree* side = left ? plot->left : plot->right;
    // A side that groups its parts otherwise (a BIND, or limits joined to the list) is left
    // as it is: only a bare expression list is built up.
    if (is_bind(side) || (side != nullptr && side->NTYPE() == nw::SEQUENCE && is_bind(side->left))) continue;
    tree* list = side != nullptr ? side : buynullo();
    if (list == nullptr) continue;
    if (side == nullptr) made.push_back(list);
    list->parent = nullptr;
    tree* top = nested_side(list, made);
    if (top == nullptr) {  // the old shape stays
      if (side == nullptr) {
        made.pop_back();
        selltree(list);
      } else {
        list->parent = plot;
      }
      continue;
    }
    if (left) plot->hangLeft(top);
    else plot->hangRight(top);
    changed = true;
  }
  return changed;
}

// The box of a node relative to the PLOT node's origin once placed: each box is relative to
// its parent's left edge and alignment line.
shpRect placed_box(const tree* n, const tree* plot) {
  int dx = 0, dy = 0;
  for (const tree* p = n->parent; p != nullptr && p != plot; p = p->parent) {
    dx += p->box.left();
    dy += p->box.alignPtY();
  }
  shpRect r = n->box;
  r.translate({dx, dy});
  return r;
}

void move_to(tree* n, int left, int top) {
  if (n != nullptr) n->box.translate({left - n->box.left(), top - n->box.top()});
}

int width_of(const tree* n) { return n != nullptr ? n->box.width() : 0; }
int height_of(const tree* n) { return n != nullptr ? n->box.height() : 0; }

void set_hidden(tree* n, bool hidden) {
  if (n == nullptr) return;
  if (hidden) n->setAttr(nattr::HIDDEN);
  else n->clrAttr(nattr::HIDDEN);
}

bool shown(const tree* n) { return n != nullptr && !n->tstAttr(nattr::HIDDEN); }

// The expressions of a list in written order (a SEQUENCE chain nests through left operands).
std::vector<tree*> expressions_of(tree* list) {
  std::vector<tree*> out;
  tree* n = list;
  while (n != nullptr && n->NTYPE() == nw::SEQUENCE) {
    out.push_back(n->right);
    n = n->left;
  }
  out.push_back(n);
  std::reverse(out.begin(), out.end());
  return out;
}

// Stacks the y expressions, left edges aligned, each `gap` below the one before; the last
// joint is extended by `tail` for the sample under the last expression.
void stack_expressions(tree* list, int gap, int tail) {
  std::vector<tree*> joints;
  for (tree* n = list; n != nullptr && n->NTYPE() == nw::SEQUENCE; n = n->left) joints.push_back(n);
  for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
    tree* joint = *it;
    if (joint->left == nullptr || joint->right == nullptr) continue;
    shpBox& a = joint->left->box;
    shpBox& b = joint->right->box;
    a.translate({-a.left(), -a.alignPtY()});
    b.translate({-b.left(), a.bottom() + gap - b.top()});
    joint->box = shpBox(0, a.top(), std::max(a.right(), b.right()), b.bottom(), 0, 0);
  }
  if (!joints.empty()) joints.front()->box.bottom_inc(tail);
}

// A limit node the graph may clear while the plot has no y expression.
bool clearable_limit(const tree* n) {
  return is_empty(n) || n->tstAttr(nattr::AUTO_FILLED) || (n->attributes & kClearableLimit) != 0;
}

void zero_bind_boxes(tree* side) {
  for (tree* b : {side, side->left, side->left->left, side->left->right}) b->box = shpBox(0, 0, 0, 0, 0, 0);
}

bool usable_marker_value(double v) { return std::isfinite(v) && std::fabs(v) < 1e307; }

bool between(double v, double a, double b) { return std::min(a, b) <= v && v <= std::max(a, b); }

// The sample width under the y expressions by the heaviest line among the traces.
int sample_width(const grfGraph2D& graph, int traces, int W) {
  int weight = 1;
  for (int n = 0; n < std::min(traces, kTraceCount); ++n) weight = std::max(weight, graph.trace_style(n).line_weight);
  return weight <= 4 ? 5 * W : weight <= 6 ? 7 * W : 9 * W;
}

}  // namespace plot_arguments_cpp

PlotArgumentNodes plot_argument_nodes(tree* plot) {
  if (plot == nullptr || plot->NTYPE() != nw::PLOT) return {};
  const PlotSideParts y = plot_side_parts(plot->left);
  const PlotSideParts x = plot_side_parts(plot->right);
  if (y.list == nullptr || x.list == nullptr) return {};
  return {y, x};
}

bool upgrade_plot_sides(tree* plot) {
  std::vector<tree*> made;
  return plot_arguments_cpp::upgrade_sides(plot, made);
}

int plot_expression_count(const tree* list) {
  if (list == nullptr) return 0;
  int count = 1;
  for (const tree* n = list; n != nullptr && n->NTYPE() == nw::SEQUENCE; n = n->left) ++count;
  return count;
}

bool plot_shows_error(const tree* plot) {
  const tree* p = plot != nullptr ? plot->parent : nullptr;
  return p != nullptr && (p->NTYPE() == nw::SERROR || p->NTYPE() == nw::NERROR);
}

XSideRows x_side_rows(int left, int right, int gap, const std::array<int, 3>& widths) {
  // Left to right: the lower limit at the left end, the expressions centred, the upper limit
  // at the right end; a zero width is a placeholder not shown, which takes no room.
  const int lefts[3] = {left, left + (right - left - widths[1]) / 2, right - widths[2]};
  XSideRows rows;
  std::array<int, 3> row_end{};  // the right end of what each row holds so far
  std::array<bool, 3> used{};
  for (int k = 0; k < 3; ++k) {
    if (widths[k] <= 0) continue;
    int r = 0;
    while (r < 2 && used[r] && row_end[r] + gap > lefts[k]) ++r;
    rows.row[k] = r;
    used[r] = true;
    row_end[r] = lefts[k] + widths[k];
    rows.count = std::max(rows.count, r + 1);
  }
  return rows;
}

shpBox layout_plot_arguments(dspIC* ic, LayoutHost* host, tree* plot, grfGraph2D& graph) {
  using namespace plot_arguments_cpp;
  std::vector<tree*> made;
  if (upgrade_sides(plot, made) && host != nullptr) host->rebuild_cursor_stream();
  PlotArgumentNodes nodes = plot_argument_nodes(plot);
  if (!nodes.complete()) {
    graph.set_argument_room({});
    graph.set_argument_samples({});
    const shpRect box = graph.pack(ic);
    return shpBox(0, 0, box.right(), box.bottom(), 0, 0);
  }
  const d2_graph_format& f = graph.format();
  const bool polar = graph.is_polar();
  const bool edit = editing(ic);
  const bool error = plot_shows_error(plot);

  // A side without expressions keeps no limit the user did not type: the others become empty
  // placeholders, hidden.
  const bool cleared_side[2] = {is_empty(nodes.y.list), is_empty(nodes.x.list)};
  tree** limits[2][2] = {{&nodes.y.upper, &nodes.y.lower}, {&nodes.x.upper, &nodes.x.lower}};
  bool hide_limit[2][2] = {};
  if (cleared_side[0] || cleared_side[1]) {
    for (int s = 0; s < 2; ++s) {
      if (!cleared_side[s]) continue;
      for (int k = 0; k < 2; ++k) {
        tree** limit = limits[s][k];
        tree* old = *limit;
        hide_limit[s][k] = clearable_limit(old);
        if (!clearable_limit(old) || is_empty(old)) continue;
        tree* fresh = buynullo();
        if (fresh == nullptr) continue;
        tree* parent = old->parent;
        if (parent->left == old) parent->hangLeft(fresh);
        else parent->hangRight(fresh);
        old->parent = nullptr;
        if (host != nullptr && host->current_node() != nullptr && tree_contains(old, host->current_node()))
          host->set_cursor(fresh, 0);
        selltree(old);
        made.push_back(fresh);
        *limit = fresh;
      }
    }
    if (host != nullptr) host->rebuild_cursor_stream();
  }

  FontStyleScope fonts(ic);
  fonts.use(FONT_CONSTANTS);
  for (tree* n : made) packnullo(ic, n);
  const int W = ic->CharPixelsWide(), H = ic->CharPixelsHigh();
  const bool arguments_hidden = f.hide_arguments != 0 && !edit;
  set_hidden(nodes.y.list, arguments_hidden);
  set_hidden(nodes.x.list, arguments_hidden);

  // The y expressions stacked, each above the sample of its trace.
  const int traces = plot_expression_count(nodes.y.list);
  const int S = sample_width(graph, traces, W);
  const int sample_height = H / 2;
  stack_expressions(nodes.y.list, sample_height + H / 4, sample_height);

  // Room for each side.
  const bool y_markers_on = polar ? f.x_axis.show_markers != 0 : f.y_axis.show_markers != 0;
  const bool x_markers_on = !polar && f.x_axis.show_markers != 0;
  const int limits_wide = std::max(width_of(nodes.y.upper), width_of(nodes.y.lower)) + 2 * W;
  const int list_wide = std::max(width_of(nodes.y.list), S) + 2 * W;
  const int marker_column = (edit || error) && y_markers_on
                                ? W + std::max(width_of(nodes.y.marker1), width_of(nodes.y.marker2))
                                : 0;
  const int x_row = std::max(polar ? 0 : std::max(height_of(nodes.x.upper), height_of(nodes.x.lower)),
                             height_of(nodes.x.list));
  const bool x_markers_typed = !is_empty(nodes.x.marker1) || !is_empty(nodes.x.marker2);
  const int marker_row = (edit || error || x_markers_typed) && x_markers_on
                             ? std::max(height_of(nodes.x.marker1), height_of(nodes.x.marker2)) + H / 2
                             : 0;
  ArgumentRoom room;
  room.left = (arguments_hidden ? 2 * W : polar ? list_wide : std::max(limits_wide, list_wide)) + marker_column;
  room.bottom = (arguments_hidden ? 0 : x_row + H / 4) + marker_row;
  room.right = polar ? limits_wide : 0;
  graph.set_argument_room(room);
  shpRect graph_box = graph.pack(ic);

  // Limits: shown while editing or on error; else hidden when the axis numbers show them.
  const bool data = graph.laid_out_with_data();
  auto limit_hidden = [&](const tree* n, const axisFormat& axis, bool automatic_axis) {
    if (edit || error) return false;
    if (data && !polar) return true;
    return (polar || axis.numbered != 0) && (automatic_axis || n->tstAttr(nattr::AUTO_FILLED) || is_empty(n));
  };
  set_hidden(nodes.y.upper, hide_limit[0][0] || limit_hidden(nodes.y.upper, f.y_axis, f.y_axis.autoscale != 0));
  set_hidden(nodes.y.lower, hide_limit[0][1] || limit_hidden(nodes.y.lower, f.y_axis, f.y_axis.autoscale != 0));
  if (polar) {
    set_hidden(nodes.x.upper, true);
    set_hidden(nodes.x.lower, true);
  } else {
    set_hidden(nodes.x.upper, hide_limit[1][0] || limit_hidden(nodes.x.upper, f.x_axis, f.x_axis.autoscale != 0));
    set_hidden(nodes.x.lower, hide_limit[1][1] || limit_hidden(nodes.x.lower, f.x_axis, f.x_axis.autoscale != 0));
  }

  // The x side: limits at the ends of the axis and the expressions between them, each put a
  // row lower where it would run into the ones before it (long limits after a zoom).
  XSideRows x_rows;
  if (!polar && !arguments_hidden) {
    const shpRect first_area = graph.plot_area();
    auto shown_width = [](const tree* n) { return shown(n) ? width_of(n) : 0; };
    x_rows = x_side_rows(first_area.left(), first_area.right(), W,
                         {shown_width(nodes.x.lower), shown_width(nodes.x.list), shown_width(nodes.x.upper)});
    if (x_rows.count > 1) {
      room.bottom += (x_rows.count - 1) * x_row;
      graph.set_argument_room(room);
      graph_box = graph.pack(ic);
    }
  }
  const shpRect area = graph.plot_area();
  const ArgumentPlaces places = graph.argument_places();
  const int w = area.width(), h = area.height();
  const int E = places.y_side_right - marker_column;
  if (polar) {
    move_to(nodes.y.upper, places.right_side_left, area.top());
    move_to(nodes.y.lower, places.right_side_left, area.top() + h / 2 + H / 4);
  } else {
    move_to(nodes.y.upper, E - width_of(nodes.y.upper), area.top());
    move_to(nodes.y.lower, E - width_of(nodes.y.lower), area.bottom() - height_of(nodes.y.lower));
    move_to(nodes.x.lower, area.left(), places.x_side_top + x_rows.row[0] * x_row);
    move_to(nodes.x.upper, area.right() - width_of(nodes.x.upper), places.x_side_top + x_rows.row[2] * x_row);
  }
  const int list_left = E - std::max(width_of(nodes.y.list), S);
  move_to(nodes.y.list, list_left, area.top() + (h - height_of(nodes.y.list)) / 2);
  move_to(nodes.x.list, area.left() + (w - width_of(nodes.x.list)) / 2, places.x_side_top + x_rows.row[1] * x_row);

  // Markers: where the base layout puts them, or at their line once the value is in range.
  const std::vector<double>& info = graph.plot_data().info;
  const DataWindow& window = graph.data_window();
  struct Marker {
    tree* node;
    bool x_side;
    int column;
    int third;  // 1 or 2
  };
  const Marker markers[4] = {{nodes.x.marker1, true, INFO_X_MARKER1, 1}, {nodes.x.marker2, true, INFO_X_MARKER2, 2},
                             {nodes.y.marker1, false, INFO_Y_MARKER1, 1}, {nodes.y.marker2, false, INFO_Y_MARKER2, 2}};
  for (const Marker& m : markers) {
    const bool on = m.x_side ? x_markers_on : y_markers_on;
    set_hidden(m.node, !on || !(edit || error || !is_empty(m.node)));
    const int mw = width_of(m.node), mh = height_of(m.node);
    if (m.x_side) {
      move_to(m.node, area.left() + m.third * (w / 3) - mw / 2, places.x_side_top + x_rows.count * x_row + H / 2);
    } else {
      const int below = polar ? (m.third == 1 ? h / 6 : h / 3) : (m.third == 1 ? (h / 3) * 2 : h / 3);
      move_to(m.node, E + W / 2, area.top() + below - mh / 2);
    }
    if (!on || !data || polar) continue;
    const double v = info_at(info, m.column);
    if (!usable_marker_value(v)) {
      // A typed marker without a value has no place on the axis: the status line says so.
      if (!is_empty(m.node)) set_busy_status_message("MarkerOutOfPlotBounds");
      continue;
    }
    shpPoint p;
    const bool in_range = m.x_side ? between(v, window.x_lower, window.x_upper) &&
                                         graph.data_to_pixel(v, window.y_lower, p)
                                   : between(v, window.y_lower, window.y_upper) &&
                                         graph.data_to_pixel(window.x_lower, v, p);
    if (!in_range) {
      if (!edit) set_hidden(m.node, true);
      continue;
    }
    if (m.x_side)
      move_to(m.node, p.x - mw / 2, m.node->box.top());  // in the marker row, under its line
    else
      move_to(m.node, area.right() + W, p.y - mh / 2);
  }

  // Line samples under the y expressions.
  std::vector<shpRect> samples;
  zero_bind_boxes(plot->left);
  zero_bind_boxes(plot->right);
  if (shown(nodes.y.list) && !is_empty(nodes.y.list)) {
    for (tree* e : expressions_of(nodes.y.list)) {
      if (e == nullptr) break;
      const shpRect r = placed_box(e, plot);
      samples.emplace_back(r.left(), r.bottom() + 1, r.left() + S - W, r.bottom() + 1 + sample_height);
    }
  }
  // The node's box holds the graph, every placeholder shown and the samples.
  int right = graph_box.right(), bottom = graph_box.bottom();
  for (const shpRect& r : samples) bottom = std::max(bottom, r.bottom());
  graph.set_argument_samples(std::move(samples));
  for (tree* n : {nodes.y.upper, nodes.y.lower, nodes.y.list, nodes.x.upper, nodes.x.lower, nodes.x.list,
                  nodes.y.marker1, nodes.y.marker2, nodes.x.marker1, nodes.x.marker2}) {
    if (!shown(n)) continue;
    right = std::max(right, n->box.right());
    bottom = std::max(bottom, n->box.bottom());
  }
  return shpBox(0, 0, right, bottom, 0, 0);
}
