// Plot models: the display settings every model keeps and the grid models that hold data.
// Geometry is stored in drawing coordinates: drawing x is the plot's y (column direction),
// drawing y the height (plot z) and drawing z the plot's x (row direction).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plot3d {

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
};

// A data range or drawing box: minimum and maximum corner and a unit direction.
struct Extent {
  Vec3 min;
  Vec3 max;
  Vec3 direction{0, 0, 1};
  friend bool operator==(const Extent&, const Extent&) = default;
  // Stores min and max as given and the unit of `dir`; a zero or non-finite `dir` becomes
  // (0, 0, 1), and a unit `dir` is kept exactly.
  static Extent make(Vec3 min, Vec3 max, Vec3 dir = {});
};

// The sampling of a function for a quick plot.
struct QuickPlotData {
  double U0 = -5.0, U1 = 5.0, V0 = -5.0, V1 = 5.0;
  int16_t M = 21, N = 21;
  uint8_t variables = 0;  // 1 or 2; 0 unset (a copy starts unset)
  int32_t flag = 0;
  friend bool operator==(const QuickPlotData&, const QuickPlotData&) = default;
};

enum class ViewAs : int32_t { surface = 0, contour = 1, data_points = 2, vector_field = 3, bar = 4, patch = 5 };

// Bit numbers of the 64-bit display-flags word.
enum class Flag : int {
  DrawFilledPolygons = 0, DrawHalfFilledPolygons = 1, DrawLines = 2, DrawPoints = 3,
  DrawXContours = 4, DrawYContours = 5, DrawZContours = 6, HiddenLineRemoval = 7,
  SmoothShading = 9, FillXContours = 10, FillYContours = 11, FillZContours = 12,
  DrawContourLines = 13, DrawXContours3D = 15, DrawYContours3D = 16, DrawZContours3D = 17,
  FillXContours3D = 18, FillYContours3D = 19, FillZContours3D = 20, ScatterPoints = 21,
  BarPoints = 22, PatchPoints = 23, ScatterLines = 24, BarLines = 25, PatchLines = 26,
  VectorLines = 27, BarFilled = 28, PatchFilled = 29, VectorFilled = 30, BarHalfFilled = 31,
  PatchHalfFilled = 32, DrawFilledContours = 33, ContourLines3D = 34, AutoContourX = 35,
  AutoContourY = 36, AutoContourZ = 37, AutoContourX3D = 38, AutoContourY3D = 39,
  AutoContourZ3D = 40, NumberedContoursX = 41, NumberedContoursY = 42, NumberedContoursZ = 43,
};
inline constexpr uint64_t kDefaultFlags = 0x000001F83E202344ull;
// Bits 44 to 63 are never set.
inline constexpr uint64_t kFlagsMask = (uint64_t{1} << 44) - 1;

class MeshModel;
class HeightModel;

// A model's display settings; a plain PlotModel is the settings-only placeholder of a model
// number that has no data.
class PlotModel {
 public:
  PlotModel() = default;
  virtual ~PlotModel() = default;
  PlotModel(const PlotModel&) = delete;
  PlotModel& operator=(const PlotModel&) = delete;

  bool flag(Flag f) const { return (flags >> static_cast<int>(f)) & 1u; }
  void set_flag(Flag f, bool on);
  // ORs the masks into (or clears them from) the low and the high 32 bits of the flags.
  void set_flags(bool on, uint32_t low, uint32_t high);
  ViewAs view_as() const { return static_cast<ViewAs>(view_kind); }

  // The contour count as the property reads it: 15 while the direction's automatic flag is on.
  // Direction 0 x, 1 y, 2 z; `three_d` picks the surface-plot set.
  int contour_count(int direction, bool three_d) const;
  bool auto_contour(int direction, bool three_d) const;

  // Copies every setting (not the data, IsQuickplot or the owner); nothing when `other` is this.
  void copy_settings(const PlotModel& other);

  // The drawing box: for bar and patch plots `box` (computed when not valid), else dataRange.
  Extent box_in_force();
  Extent get_extent();
  // dataRange with the vertical range widened to include 0.
  virtual void compute_box();
  // Scales that make the extent's spans equal; stores them and returns the z scale.
  float compute_axis_scale(const Extent& e);

  virtual bool has_data() const { return false; }
  virtual MeshModel* as_mesh() { return nullptr; }
  virtual HeightModel* as_height_grid() { return nullptr; }
  virtual void invalidate() { needsRebuild = 1; }

  // The pages' shared plot-type settings of this model while one is held (model_prop_sink).
  std::weak_ptr<void> prop_sink;

  uint8_t inUse = 0;
  uint8_t hasData = 1;
  uint8_t needsRebuild = 0;
  uint8_t InterpolateMesh = 0;
  std::array<int16_t, 3> contours3D{14, 14, 14};  // NumberOfContoursX3D, Y3D, Z3D (stored)
  int16_t LineColorMap = 0, PointColormap = 0, PolygonColormap = 0;
  std::array<int16_t, 3> contours{14, 14, 14};  // NumberOfContoursX, Y, Z (stored)
  int16_t InterpolatedRows = 21, InterpolatedColumns = 21;
  uint32_t LineColor = 0xFF000000u, PointColor = 0xFF000000u, PolygonColor = 0xFFFFFFFFu;
  float LineWidth = 1.0f, PointSize = 1.0f, PolygonOffsetFactor = 1.0f, unusedFloat = 1.0f;
  int16_t ColormapIndex = 0;
  uint8_t noNormalScale = 0;
  std::string ColormapName;
  std::unique_ptr<QuickPlotData> quickPlot;
  uint8_t IsQuickplot = 0;
  int32_t view_kind = 0;  // ViewAs
  uint64_t flags = kDefaultFlags;
  float Shininess = 4.0f;
  Extent dataRange = Extent::make({-1, -1, -1}, {1, 1, 1});
  Extent box{{}, {}, {}};
  uint8_t boxValid = 0;
  Vec3 axisScale{};
  uint32_t spectrum = 4;  // bit 0 SpectrumX, bit 1 SpectrumY, bit 2 SpectrumZ
  int32_t BarPlotLayout = 0;
  int16_t BarPlotSpacing = 20;
  int32_t DataPointsConnectivity = 0;
  int32_t LineStyle = 0;
  int32_t PointSymbol = 0;
  int32_t origin = 0;  // the owning control's array origin when the model was built
};

// A grid of M x N vertices; element (i, j) at index i + j*M.
class MeshModel : public PlotModel {
 public:
  bool has_data() const override { return !vertices_.empty(); }
  MeshModel* as_mesh() override { return this; }
  // The bar and patch box: half a cell around the grid in x and z; bars reach 0 (and the
  // stacked totals) vertically; stacked and side-by-side bars lie along z, one cell wide in x.
  void compute_box() override;

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // Refuses an empty grid or a size that does not match the arrays.
  bool set_grid(std::vector<Vec3> vertices, int rows, int columns, std::vector<Vec3> normals = {});
  bool set_grid(std::vector<Vec3> vertices, int rows, int columns, double max_vector_length);
  const std::vector<Vec3>& normals() const { return normals_; }
  bool has_normals() const { return !normals_.empty(); }
  Vec3 normal(int i, int j) const { return normals_[static_cast<size_t>(i + j * rows_)]; }

  // The vertex (i, j), from the interpolated grid while one is shown.
  virtual Vec3 vertex(int i, int j);

  // A single-column grid of scattered points can be gridded (not a height grid).
  virtual bool can_interpolate() const;
  bool has_interpolated_grid() const { return !interpolated_.empty(); }
  // Shows a rows x columns grid of heights spanning the box in force; refuses sizes below 2 or
  // a height count that does not match.
  bool install_height_grid(std::vector<float> heights, int rows, int columns);
  // Drops an interpolated grid and shows the stored grid again.
  void restore_stored_grid();

  // Invalidation also drops the band textures; the drawer deletes them with its context
  // current.
  void invalidate() override {
    PlotModel::invalidate();
    bandTexturesStale = true;
  }

  double maxVectorLength = 0.0;
  uint8_t builtAsVectorField = 0;
  // The band textures (OpenGL names, 0 none): x, y, z alone, x and y, y and z, x and z; names
  // of the context `bandTextureContext` (gl_context.h), forgotten in any other.
  std::array<uint32_t, 6> bandTextures{};
  bool bandTexturesStale = false;
  uint64_t bandTextureContext = 0;

 protected:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<Vec3> vertices_;
  std::vector<Vec3> normals_;
  // The stored grid's size and normals while an interpolated grid is shown.
  int storedRows_ = 0;
  int storedColumns_ = 0;
  std::vector<Vec3> storedNormals_;
  std::vector<float> interpolated_;
  double stepX_ = 0, stepZ_ = 0;
};

// Stacked vertex grids of volume input, one rows x columns layer after the other; the grid
// shown and drawn is the first layer.
class VolumeModel : public MeshModel {
 public:
  // Refuses an empty grid or a vertex count that is not layers x rows x columns.
  bool set_layers(std::vector<Vec3> vertices, int layers, int rows, int columns);
  int layer_count() const { return layerCount_; }
  const std::vector<Vec3>& layer_vertices() const { return layers_; }

 private:
  std::vector<Vec3> layers_;
  int layerCount_ = 0;
};

// A grid of M x N heights; element (i, j) lies at drawing (origin + j, h, origin + i).
class HeightModel : public MeshModel {
 public:
  bool has_data() const override { return !heights_.empty(); }
  HeightModel* as_height_grid() override { return this; }
  bool can_interpolate() const override { return false; }
  Vec3 vertex(int i, int j) override;
  bool set_heights(std::vector<float> heights, int rows, int columns);
  const std::vector<float>& heights() const { return heights_; }
  double step_x() const { return hStepX_; }
  double step_z() const { return hStepZ_; }

 private:
  std::vector<float> heights_;
  double hStepX_ = 0, hStepZ_ = 0;
};

}  // namespace plot3d
