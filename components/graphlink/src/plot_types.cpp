#include "graphlink/plot_types.h"

#include <initializer_list>

namespace graphlink {
namespace {

bool type_among(int32_t t, std::initializer_list<int32_t> list) {
  for (int32_t v : list)
    if (v == t) return true;
  return false;
}

bool odd_3d(int32_t t) { return t >= 41 && t <= 69 && t % 2 == 1; }
bool even_3d(int32_t t) { return t >= 42 && t <= 70 && t % 2 == 0; }

// The groups of plot types by the inputs they take.
enum class InputGroup { xy, xy_wide, xyzw, xy_yz, xyz, z, x, none };

InputGroup input_group(int32_t t) {
  if ((t >= 0 && t <= 6) || (t >= 12 && t <= 18) || t == 34 || t == 71) return InputGroup::xy;
  if ((t >= 7 && t <= 9) || (t >= 19 && t <= 21) || t == 24 || (t >= 37 && t <= 39))
    return InputGroup::xy_wide;
  if (type_among(t, {10, 23, 26, 27, 32})) return InputGroup::xyzw;
  if (type_among(t, {11, 22, 25, 72})) return InputGroup::xy_yz;
  if (type_among(t, {28, 30, 33, 40}) || odd_3d(t)) return InputGroup::xyz;
  if (type_among(t, {29, 31}) || even_3d(t)) return InputGroup::z;
  if (t == 35 || t == 36) return InputGroup::x;
  return InputGroup::none;
}

constexpr PlotTypeEntry kCategory0[] = {
    {0, "Scatter", {1, 1000, 0}},
    {1, "Line", {1, 1000, 0}},
    {2, "Line and Scatter", {1, 1000, 0}},
    {3, "Spline Curve", {1, 1000, 0}},
    {4, "Smoothed Curve", {1, 1000, 0}},
    {5, "Weighted Smoothed Curve", {1, 1000, 0}},
    {6, "Vertical Bars", {1, 1000, 0}},
    {7, "Grouped Bars", {1, 1000, 0}},
    {8, "Stacked Bars", {1, 1000, 0}},
    {9, "Bars with Error Bars", {1, 1000, 0}},
    {10, "Bars with Given Error Bars", {1, 1, 1}},
    {11, "Grouped Bars with Error Bars", {1, 1000, 1000}},
    {12, "Bars from Zero", {1, 1000, 0}},
    {13, "Linear Fit", {1, 1000, 0}},
    {14, "Quadratic Fit", {1, 1000, 0}},
    {15, "Natural Logarithm Fit", {1, 1000, 0}},
    {16, "Exponential Fit", {1, 1000, 0}},
    {17, "Power Fit", {1, 1000, 0}},
    {18, "Common Logarithm Fit", {1, 1000, 0}},
    {19, "Area", {1, 1000, 0}},
    {20, "Box Plot", {1, 1000, 0}},
    {21, "Vertical Error Bars", {1, 1000, 0}},
    {22, "Vertical Error Bars from Columns", {1, 1000, 1000}},
    {23, "Vertical Error Bars, Low and High", {1, 1, 1}},
    {24, "Horizontal Error Bars", {1, 1000, 0}},
    {25, "Horizontal Error Bars from Columns", {1, 1000, 1000}},
    {26, "Horizontal Error Bars, Low and High", {1, 1, 1}},
    {27, "High-Low", {1, 1, 1}},
    {28, "Contour Lines", {1, 1, 1000}},
    {29, "Contour Lines of a Matrix", {0, 0, 1000}},
    {30, "Filled Contours", {1, 1, 1000}},
    {31, "Filled Contours of a Matrix", {0, 0, 1000}},
    {32, "Vectors", {1, 1, 1}},
    {33, "Labels of Z", {1, 1, 1000}},
    {34, "Labels", {1, 1000, 0}},
    {36, "Histogram", {1, 0, 0}},
};

constexpr const char* kSurfaceNames[] = {
    "3-D Scatter",     "3-D Line",             "3-D Line and Scatter", "3-D Drop Lines",
    "Regression Plane", "Regression Plane and Points", "Coarse Mesh",   "Mesh",
    "Fine Mesh",        "Coarse Filled Surface", "Filled Surface",       "Fine Filled Surface",
    "3-D Bars",         "Stacked Contours",      "Filled Stacked Contours"};

// Odd types 41 to 69 take X, Y and Z; the even type after each takes a Z matrix.
constexpr auto make_category1() {
  std::array<PlotTypeEntry, 31> entries{};
  for (int32_t i = 0; i < 15; ++i) {
    entries[static_cast<size_t>(2 * i)] = {41 + 2 * i, kSurfaceNames[i], {1, 1, 1000}};
    entries[static_cast<size_t>(2 * i + 1)] = {42 + 2 * i, kSurfaceNames[i], {0, 0, 1000}};
  }
  entries[30] = {72, "Bars with Error Bars from Columns", {1, 1000, 1000}};
  return entries;
}
constexpr auto kCategory1 = make_category1();
constexpr PlotTypeEntry kCategory2[] = {{35, "Pie", {1, 0, 0}}};
constexpr PlotTypeEntry kCategory3[] = {{37, "Polar Line", {1, 1000, 0}},
                                        {38, "Polar Scatter", {1, 1000, 0}}};
constexpr PlotTypeEntry kCategory4[] = {{39, "Smith Chart", {1, 1000, 0}},
                                        {40, "Smith Chart of Three Inputs", {1, 1, 1000}}};

}  // namespace

PlotPorts plot_ports(int32_t t) {
  switch (input_group(t)) {
    case InputGroup::xy:
    case InputGroup::xy_wide:
      return {2, 1, -1};
    case InputGroup::xyzw:
      return {4, -1, -1};
    case InputGroup::xy_yz:
      return {3, 1, 2};
    case InputGroup::xyz:
      return {3, -1, 2};
    case InputGroup::z:
      return {1, -1, 0};
    case InputGroup::x:
      return {1, -1, -1};
    case InputGroup::none:
      break;
  }
  return {0, -1, -1};
}

int32_t plot_type_of_old_number(int32_t n) {
  static constexpr int32_t kOldTypes[47] = {
      0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16,
      17, 18, 19, 20, 21, 24, 27, 28, 30, 32, 33, 35, 36, 37, 38, 39,
      41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61, 63, 72, 67, 69};
  return n >= 0 && n <= 46 ? kOldTypes[n] : -1;
}

int32_t check_inputs(int32_t t, std::span<const InputShape> in) {
  for (const InputShape& s : in)
    if (!s.valid) return 208;
  if (t < 0 || t > 72) return -1;
  const auto single = [&](size_t i) { return i < in.size() && in[i].columns == 1; };
  const auto same_rows = [&](size_t a, size_t b) {
    return a < in.size() && b < in.size() && in[a].rows == in[b].rows;
  };
  const InputGroup group = input_group(t);
  if (group == InputGroup::xy || group == InputGroup::xy_wide) {
    if (!single(0)) return 223;
    if (!same_rows(1, 0)) return 222;
  } else if (group == InputGroup::xyzw) {
    if (!single(0) || !single(1) || !single(2) || !single(3)) return 226;
    if (!same_rows(1, 0) || !same_rows(2, 1) || !same_rows(3, 2)) return 222;
  } else if (group == InputGroup::xy_yz) {
    if (!single(0)) return 223;
    if (!same_rows(1, 0) || !same_rows(2, 1)) return 222;
  } else if (group == InputGroup::xyz) {
    if (!single(0) || !single(1)) return 224;
  }
  return 0;
}

const char* plot_category_name(int32_t category) {
  static constexpr const char* kNames[kPlotCategories] = {
      "Two-Dimensional Plots", "Three-Dimensional Plots", "Pie Charts", "Polar Plots",
      "Smith Charts"};
  return category >= 0 && category < kPlotCategories ? kNames[category] : "";
}

std::span<const PlotTypeEntry> plot_category_entries(int32_t category) {
  switch (category) {
    case 0:
      return kCategory0;
    case 1:
      return kCategory1;
    case 2:
      return kCategory2;
    case 3:
      return kCategory3;
    case 4:
      return kCategory4;
    default:
      return {};
  }
}

const char* plot_type_name(int32_t plot_type) {
  for (int32_t c = 0; c < kPlotCategories; ++c)
    for (const PlotTypeEntry& entry : plot_category_entries(c))
      if (entry.plot_type == plot_type) return entry.name;
  return "";
}

}  // namespace graphlink
