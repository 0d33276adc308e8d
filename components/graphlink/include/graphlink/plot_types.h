// The plot types of the graph components: their input ports and placeholder shapes, the checks
// of their inputs, the older plot numbers, and the wizard's list of them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace graphlink {

inline constexpr int32_t kGraph2DInitialType = 2;   // line plot
inline constexpr int32_t kGraph3DInitialType = 55;  // 3-D surface

// Ports and placeholder shapes of a plot type: the number of input ports, and which input
// becomes 1 x yCount and which 1 x zCount (-1: none).
struct PlotPorts {
  int32_t inputs;
  int32_t y_shaped;
  int32_t z_shaped;
};
PlotPorts plot_ports(int32_t plot_type);

// The plot type of an older plot number (0 to 46); -1 for any other number.
int32_t plot_type_of_old_number(int32_t number);

// The shape of one input as the checks see it.
struct InputShape {
  bool valid = false;
  int32_t rows = 0;
  int32_t columns = 0;
};
// The error string id of the first check the inputs fail: 208, 222, 223, 224 or 226; 0 when they
// fit; -1 for a plot type above 72 (refused without an error id).
int32_t check_inputs(int32_t plot_type, std::span<const InputShape> inputs);

// The wizard's plot-type list: five categories, each entry a plot type, its name and the largest
// values of counts A, B and C (0: hidden; 1: shown, fixed at 1; above 1: editable).
struct PlotTypeEntry {
  int32_t plot_type;
  const char* name;
  std::array<int32_t, 3> largest;
};
inline constexpr int32_t kPlotCategories = 5;
const char* plot_category_name(int32_t category);
std::span<const PlotTypeEntry> plot_category_entries(int32_t category);
// The wizard's name of a plot type; empty for a type it does not list.
const char* plot_type_name(int32_t plot_type);

}  // namespace graphlink
