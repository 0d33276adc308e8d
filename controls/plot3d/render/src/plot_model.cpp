#include "plot3d/plot_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot3d {

Extent Extent::make(Vec3 min, Vec3 max, Vec3 dir) {
  Extent e;
  e.min = min;
  e.max = max;
  const double len = std::sqrt(double(dir.x) * dir.x + double(dir.y) * dir.y + double(dir.z) * dir.z);
  if (len == 0 || !std::isfinite(len)) {
    // No direction (or one that is not a number) points along z.
    e.direction = {0, 0, 1};
  } else if (std::fabs(len - 1) <= 4 * std::numeric_limits<float>::epsilon()) {
    // Already a unit vector: kept as it is, so that saving and loading never drifts it.
    e.direction = dir;
  } else {
    e.direction = {float(dir.x / len), float(dir.y / len), float(dir.z / len)};
  }
  return e;
}

void PlotModel::set_flag(Flag f, bool on) {
  const uint64_t bit = uint64_t{1} << static_cast<int>(f);
  flags = on ? (flags | bit) : (flags & ~bit);
}

void PlotModel::set_flags(bool on, uint32_t low, uint32_t high) {
  const uint64_t mask = (uint64_t{high} << 32 | low) & kFlagsMask;
  flags = on ? (flags | mask) : (flags & ~mask);
}

bool PlotModel::auto_contour(int direction, bool three_d) const {
  const int base = three_d ? static_cast<int>(Flag::AutoContourX3D) : static_cast<int>(Flag::AutoContourX);
  return (flags >> (base + direction)) & 1u;
}

int PlotModel::contour_count(int direction, bool three_d) const {
  if (auto_contour(direction, three_d)) return 15;
  return three_d ? contours3D[static_cast<size_t>(direction)] : contours[static_cast<size_t>(direction)];
}

void PlotModel::copy_settings(const PlotModel& o) {
  if (&o == this) return;
  flags = o.flags;
  Shininess = o.Shininess;
  LineColorMap = o.LineColorMap;
  PointColormap = o.PointColormap;
  PolygonColormap = o.PolygonColormap;
  LineColor = o.LineColor;
  PointColor = o.PointColor;
  PolygonColor = o.PolygonColor;
  LineWidth = o.LineWidth;
  PointSize = o.PointSize;
  PolygonOffsetFactor = o.PolygonOffsetFactor;
  unusedFloat = o.unusedFloat;
  view_kind = o.view_kind;
  contours = o.contours;
  contours3D = o.contours3D;
  InterpolatedRows = o.InterpolatedRows;
  InterpolatedColumns = o.InterpolatedColumns;
  InterpolateMesh = o.InterpolateMesh;
  spectrum = o.spectrum;
  BarPlotLayout = o.BarPlotLayout;
  boxValid = o.boxValid;
  ColormapIndex = o.ColormapIndex;
  ColormapName = o.ColormapName;
  BarPlotSpacing = o.BarPlotSpacing;
  DataPointsConnectivity = o.DataPointsConnectivity;
  LineStyle = o.LineStyle;
  PointSymbol = o.PointSymbol;
  box = o.box;
  axisScale = o.axisScale;
  noNormalScale = o.noNormalScale;
  inUse = o.inUse;
  hasData = o.hasData;
  needsRebuild = o.needsRebuild;
  dataRange = o.dataRange;
  if (o.quickPlot) {
    quickPlot = std::make_unique<QuickPlotData>(*o.quickPlot);
    quickPlot->variables = 0;
  }
}

void PlotModel::compute_box() {
  box = dataRange;
  box.max.y = std::max(box.max.y, 0.0f);
  box.min.y = std::min(box.min.y, 0.0f);
}

Extent PlotModel::get_extent() {
  if (!boxValid) compute_box();
  return box;
}

Extent PlotModel::box_in_force() {
  const ViewAs v = view_as();
  if (v == ViewAs::bar || v == ViewAs::patch) return get_extent();
  return dataRange;
}

float PlotModel::compute_axis_scale(const Extent& e) {
  const float sx = e.max.x - e.min.x, sy = e.max.y - e.min.y, sz = e.max.z - e.min.z;
  const float l = std::max({sx, sy, sz});
  auto scale = [l](float span) { return span == 0 ? 1.0f : l / span; };
  axisScale = {scale(sx), scale(sy), scale(sz)};
  return axisScale.z;
}

bool MeshModel::set_grid(std::vector<Vec3> vertices, int rows, int columns, std::vector<Vec3> normals) {
  if (rows <= 0 || columns <= 0) return false;
  const size_t n = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (vertices.size() != n || (!normals.empty() && normals.size() != n)) return false;
  vertices_ = std::move(vertices);
  normals_ = std::move(normals);
  rows_ = rows;
  columns_ = columns;
  interpolated_.clear();
  storedRows_ = storedColumns_ = 0;
  builtAsVectorField = view_as() == ViewAs::vector_field;
  return true;
}

bool MeshModel::set_grid(std::vector<Vec3> vertices, int rows, int columns, double max_vector_length) {
  if (!set_grid(std::move(vertices), rows, columns)) return false;
  maxVectorLength = max_vector_length;
  return true;
}

bool VolumeModel::set_layers(std::vector<Vec3> vertices, int layers, int rows, int columns) {
  if (layers <= 0 || rows <= 0 || columns <= 0) return false;
  const size_t grid = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (vertices.size() / grid != static_cast<size_t>(layers) || vertices.size() % grid != 0) return false;
  std::vector<Vec3> first(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(grid));
  if (!set_grid(std::move(first), rows, columns, 1.0)) return false;
  layers_ = std::move(vertices);
  layerCount_ = layers;
  return true;
}

Vec3 MeshModel::vertex(int i, int j) {
  if (!interpolated_.empty()) {
    const Extent b = box_in_force();
    return {float(i * stepX_ + b.min.x), interpolated_[static_cast<size_t>(i + j * rows_)],
            float(j * stepZ_ + b.min.z)};
  }
  return vertices_[static_cast<size_t>(i + j * rows_)];
}

bool MeshModel::can_interpolate() const {
  const int cols = interpolated_.empty() ? columns_ : storedColumns_;
  return cols == 1 && !vertices_.empty();
}

bool MeshModel::install_height_grid(std::vector<float> heights, int rows, int columns) {
  if (rows < 2 || columns < 2) return false;
  if (heights.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns)) return false;
  if (interpolated_.empty()) {
    storedRows_ = rows_;
    storedColumns_ = columns_;
    storedNormals_ = std::move(normals_);
    normals_.clear();
  }
  interpolated_ = std::move(heights);
  rows_ = rows;
  columns_ = columns;
  const Extent b = box_in_force();
  stepZ_ = (double(b.max.z) - b.min.z) / (columns - 1);
  stepX_ = (double(b.max.x) - b.min.x) / (rows - 1);
  return true;
}

void MeshModel::restore_stored_grid() {
  if (interpolated_.empty()) return;
  interpolated_.clear();
  rows_ = storedRows_;
  columns_ = storedColumns_;
  normals_ = std::move(storedNormals_);
  storedNormals_.clear();
  storedRows_ = storedColumns_ = 0;
}

void MeshModel::compute_box() {
  const int32_t kind = view_kind;
  view_kind = 0;  // vertices without asking for the box again
  box = dataRange;
  box.min.x -= 0.5f;
  box.min.z -= 0.5f;
  box.max.x += 0.5f;
  box.max.z += 0.5f;
  if (kind != static_cast<int32_t>(ViewAs::patch)) {
    double most = 0, least = 0;
    if (BarPlotLayout == 1) {
      for (int j = 0; j < columns_; ++j) {
        double up = 0, down = 0;
        for (int i = 0; i < rows_; ++i) {
          const float y = vertex(i, j).y;
          (y >= 0 ? up : down) += y;
        }
        most = std::max(most, up);
        least = std::min(least, down);
      }
    }
    box.max.y = std::max(float(most), box.max.y);
    box.min.y = std::min(float(least), box.min.y);
    if (BarPlotLayout == 1 || BarPlotLayout == 2) {
      const float o = static_cast<float>(origin);
      box.min.z = box.min.x;
      box.max.z = box.max.x;
      box.min.x = o - 0.5f;
      box.max.x = o + 0.5f;
    }
  }
  view_kind = kind;
  boxValid = 1;
}

bool HeightModel::set_heights(std::vector<float> heights, int rows, int columns) {
  if (rows <= 0 || columns <= 0) return false;
  if (heights.size() != static_cast<size_t>(rows) * static_cast<size_t>(columns)) return false;
  heights_ = std::move(heights);
  normals_.clear();
  rows_ = rows;
  columns_ = columns;
  const Extent b = box_in_force();
  hStepZ_ = (double(b.max.z) - b.min.z) / columns;
  hStepX_ = (double(b.max.x) - b.min.x) / rows;
  builtAsVectorField = view_as() == ViewAs::vector_field;
  return true;
}

Vec3 HeightModel::vertex(int i, int j) {
  const float o = static_cast<float>(origin);
  return {o + static_cast<float>(j), heights_[static_cast<size_t>(i + j * rows_)], o + static_cast<float>(i)};
}

}  // namespace plot3d
