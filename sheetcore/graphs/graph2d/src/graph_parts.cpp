// Selecting a part of a graph by a click, and what the format dialogs ask of the selection.
#include <vector>

#include "draw/graphics_context.h"
#include "sheetgraph/graph2d.h"

namespace graph_parts_cpp {

bool inside(const shpRect& r, shpPoint p) {
  return r.left() != r.right() && p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
}

}  // namespace graph_parts_cpp

shpRect grfGraph2D::part_box(GraphPart part) const { return part_boxes_[static_cast<int>(part)]; }

GraphPart grfGraph2D::select_part_at(dspGraphicsContext* gc, shpPoint p) {
  selected_ = GraphPart::none;
  for (GraphPart part : {GraphPart::x_axis, GraphPart::y_axis, GraphPart::title, GraphPart::x_label,
                         GraphPart::y_label}) {
    if (!graph_parts_cpp::inside(part_box(part), p)) continue;
    selected_ = part;
    break;
  }
  if (selected_ != GraphPart::none && gc != nullptr) {
    std::unique_ptr<tsPen> pen(gc->create_pen(PEN_DOT, 0, gc->CurrentPenColor()));
    tsPen* previous = pen ? gc->dspSelectPen(pen.get()) : nullptr;
    gc->dspBox(part_box(selected_), 0);
    if (pen) gc->dspSelectPen(previous);
  }
  return selected_;
}

const char* grfGraph2D::selected_type_name() const {
  switch (selected_) {
    case GraphPart::x_axis:
    case GraphPart::y_axis: return is_polar() ? "grfAxisPolar" : "grfOldAxis";
    case GraphPart::title: return "graphTitle";
    case GraphPart::x_label:
    case GraphPart::y_label: return "axisLabel";
    default: return "";
  }
}

int grfGraph2D::selected_axis_family() const {
  if (selected_ != GraphPart::x_axis && selected_ != GraphPart::y_axis) return 0;
  return is_polar() ? 2 : 1;
}

int grfGraph2D::selected_title_owner() const {
  if (selected_ != GraphPart::title) return 0;
  return is_polar() ? 2 : 1;
}

int grfGraph2D::selected_label_owner() const {
  return selected_ == GraphPart::x_label || selected_ == GraphPart::y_label ? 1 : 0;
}

void grfGraph2D::route_selection(dspGraphicsContext* context, int mode, int x, int y) {
  if (GraphTool* tool = bound_graph_tool()) {
    if (tool->tool_target() != this) tool->retarget(this);
    tool->on_graph_event(context, mode, {x, y});
    return;
  }
  if (mode == 5) select_part_at(context, {x, y});
}

namespace graph_parts_cpp {

GraphTool*& bound_tool() {
  static GraphTool* tool = nullptr;
  return tool;
}

std::vector<GraphTool*>& open_tools() {
  static std::vector<GraphTool*> tools;
  return tools;
}

}  // namespace graph_parts_cpp

void bind_graph_tool(GraphTool* tool) { graph_parts_cpp::bound_tool() = tool; }
GraphTool* bound_graph_tool() { return graph_parts_cpp::bound_tool(); }

void register_graph_tool(GraphTool* tool) { graph_parts_cpp::open_tools().push_back(tool); }

void unregister_graph_tool(GraphTool* tool) {
  std::erase(graph_parts_cpp::open_tools(), tool);
  if (bound_graph_tool() == tool) bind_graph_tool(nullptr);
}

void release_graph_tools(const grfGraph2D* graph) {
  for (GraphTool* tool : graph_parts_cpp::open_tools())
    if (tool->tool_target() == graph) tool->retarget(nullptr);
}
