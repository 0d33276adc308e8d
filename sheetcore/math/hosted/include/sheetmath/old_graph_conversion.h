// Older worksheets kept a graph of the graphing product inside an equation (a graph-product
// node over its inputs). The legacy reader replaces such an equation by a component equation
// whose item hosts the graph control, with the graph's inputs as the component's inputs.
#pragma once

#include <cstdint>

class docDocument;
class docRegion;
class eqRegion;
class tree;
struct IUnknown;

// The control classes of old graphs: plot types 23 and 24 are 3-D graphs, the others 2-D.
inline constexpr const char* kGraph3DControl = "Loomwork.LWVexo3D.OCX";
inline constexpr const char* kGraph2DControl = "Loomwork.LWVexo2D.OCX";
// The control property (dispatch id) that takes the old plot type.
inline constexpr int32_t kOldPlotTypeProperty = 3;
const char* old_graph_control_class(int32_t plot_type);

// Replaces `old` (which holds `graph` in its tree) in the document by a new component equation
// in its place; the document frees `old`. The new equation's inputs are copies of the graph's
// inputs (every element of a sequence, in order; a matrix in parentheses); its GUI node hosts an
// item whose control is made for the plot type, or no control when none can be made; the ports
// are brought in line with the control. Answers the new region (owned by the document), or
// null when it could not be made (the old region then stays).
docRegion* convert_old_graph_equation(docDocument& doc, eqRegion& old, const tree* graph, int32_t plot_type);

// Hosts a control made for `old`'s GUI node `gui` (an old plot converted in place) in an item of
// that node, and brings the ports and layout in line; false (nothing hosted) without a node or
// a control that is a component.
bool host_converted_control(docDocument& doc, eqRegion& old, tree* gui, IUnknown* control, const char* class_name);
