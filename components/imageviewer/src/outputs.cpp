// Coordinates and pixel values of the selection.
#include <algorithm>

#include "colour/colour_models.h"
#include "imageviewer/view_outputs.h"

namespace imageviewer {

namespace {

OutValue number(double v) {
  OutValue out;
  out.rows = out.cols = 1;
  out.scalar = true;
  out.data = {v};
  return out;
}

OutValue matrix(int rows, int cols) {
  OutValue out;
  out.rows = rows;
  out.cols = cols;
  out.data.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), 0.0);
  return out;
}

OutValue column_of(std::vector<OutValue> parts) {
  OutValue out;
  out.rows = static_cast<int>(parts.size());
  out.cols = 1;
  out.parts = std::move(parts);
  return out;
}

void put(OutValue& m, int i, int j, double v) {
  m.data[static_cast<size_t>(j) * static_cast<size_t>(m.rows) + static_cast<size_t>(i)] = v;
}

// The pixel values of the effective tool as one matrix per component (one for greyscale):
// a row (1 x W), a column (H x 1) or a region; a point gives 1 x 1 matrices.
std::vector<OutValue> component_planes(const ImageView& view) {
  const ViewState& st = view.state();
  const Picture& pic = view.displayed();
  const int w = pic.width(), h = pic.height();
  const int count = st.color_data_type_out == kModelGrey ? 1 : 3;
  const Selection& s = st.selection;
  int left = 0, top = 0, rows = 1, cols = 1;
  switch (effective_tool(st)) {
    case kToolPoint:
      left = s.left, top = s.top;
      break;
    case kToolRow:
      top = s.top, cols = w;
      break;
    case kToolColumn:
      left = s.left, rows = h;
      break;
    default: {
      const Selection r = output_region(st, w, h);
      left = r.left, top = r.top, cols = r.right - r.left + 1, rows = r.bottom - r.top + 1;
    }
  }
  std::vector<OutValue> planes(static_cast<size_t>(count), matrix(rows, cols));
  for (int y = top; y < top + rows; ++y)
    for (int x = left; x < left + cols; ++x) {
      if (x < 0 || y < 0 || x >= w || y >= h) continue;  // a selection not clamped to the picture
      const std::vector<double> c = components(pic.colour(x, y), st.color_data_type_out);
      const int i = st.flip_vert ? top + rows - 1 - y : y - top;
      const int j = st.flip_horiz ? left + cols - 1 - x : x - left;
      for (int k = 0; k < count; ++k) put(planes[static_cast<size_t>(k)], i, j, c[static_cast<size_t>(k)]);
    }
  return planes;
}

// Component matrices side by side (`across`) or one under the other.
OutValue joined(const std::vector<OutValue>& planes, bool across) {
  const OutValue& first = planes.front();
  const int n = static_cast<int>(planes.size());
  OutValue out = across ? matrix(first.rows, first.cols * n) : matrix(first.rows * n, first.cols);
  for (int k = 0; k < n; ++k)
    for (int i = 0; i < first.rows; ++i)
      for (int j = 0; j < first.cols; ++j)
        put(out, across ? i : i + k * first.rows, across ? j + k * first.cols : j, planes[static_cast<size_t>(k)].at(i, j));
  return out;
}

}  // namespace

int16_t effective_tool(const ViewState& st) {
  const Selection& s = st.selection;
  switch (st.mouse_action) {
    case kToolPoint:
      return s.left < 0 || s.top < 0 ? kToolRectangle : kToolPoint;
    case kToolRow:
      return s.top < 0 ? kToolRectangle : kToolRow;
    case kToolColumn:
      return s.left < 0 ? kToolRectangle : kToolColumn;
    default:
      return kToolRectangle;
  }
}

Selection output_region(const ViewState& st, int width, int height) {
  Selection s = st.selection;
  if (s.left > s.right) std::swap(s.left, s.right);
  if (s.top > s.bottom) std::swap(s.top, s.bottom);
  if (st.mouse_action == kToolRectangle && s.right - s.left > 0 && s.bottom - s.top > 0 && s.left >= 0 && s.top >= 0)
    return s;
  return Selection{0, 0, width - 1, height - 1};
}

std::vector<double> components(Colour c, int32_t model) {
  double a = 0, b = 0, d = 0;
  switch (model) {
    case kModelHSV:
      colour::rgb_to_hsv(red_of(c), green_of(c), blue_of(c), &a, &b, &d);
      return {a, b, d};
    case kModelHLS:
      colour::rgb_to_hls(red_of(c), green_of(c), blue_of(c), &a, &b, &d);
      return {a, b, d};
    case kModelGrey:
      return {static_cast<double>(luminance(c))};
    default:
      return {static_cast<double>(red_of(c)), static_cast<double>(green_of(c)), static_cast<double>(blue_of(c))};
  }
}

OutValue coordinates_value(const ImageView& view) {
  const ViewState& st = view.state();
  const double o = st.origin;
  const Selection& s = st.selection;
  switch (effective_tool(st)) {
    case kToolPoint: {
      OutValue m = matrix(2, 1);
      m.data = {o + s.left, o + s.top};
      return m;
    }
    case kToolRow:
      return number(o + s.top);
    case kToolColumn:
      return number(o + s.left);
    default: {
      const Selection r = output_region(st, view.displayed().width(), view.displayed().height());
      OutValue m = matrix(4, 1);
      m.data = {o + r.left, o + r.top, o + r.right, o + r.bottom};
      return m;
    }
  }
}

OutValue pixel_value(const ImageView& view) {
  const ViewState& st = view.state();
  std::vector<OutValue> planes = component_planes(view);
  const bool point = effective_tool(st) == kToolPoint;
  if (planes.size() == 1) {
    if (point) return number(planes.front().data.front());
    return std::move(planes.front());
  }
  if (point) return joined(planes, false);
  return column_of(std::move(planes));
}

std::optional<OutValue> result_value(const ImageView& view) {
  const ViewState& st = view.state();
  if (!st.any_output()) return std::nullopt;
  if (view.displayed().empty()) throw ViewError("no image available", 0);
  if (st.coordinates_output && st.pixel_output) return column_of({coordinates_value(view), pixel_value(view)});
  return st.coordinates_output ? coordinates_value(view) : pixel_value(view);
}

std::vector<OutValue> pixel_port_values(const ImageView& view, bool three_ports) {
  const ViewState& st = view.state();
  if (st.mouse_action == kToolNone || st.mouse_action == kToolPan || view.displayed().empty()) return {};
  std::vector<OutValue> planes = component_planes(view);
  const int16_t tool = effective_tool(st);
  if (planes.size() == 1) {
    if (tool == kToolRectangle && three_ports) return {planes[0], planes[0], planes[0]};
    return {std::move(planes[0])};
  }
  switch (tool) {
    case kToolPoint:
    case kToolColumn:
      return {joined(planes, false)};
    case kToolRow:
      return {joined(planes, true)};
    default:
      if (three_ports) return planes;
      return {joined(planes, true)};
  }
}

}  // namespace imageviewer
