// OpenGL drawing of grid models: the four passes (0 depth for hidden lines, 1 fill, 2 lines,
// 3 points), triangle and quad strips with smooth or flat normals, band-textured filled
// contours and contour lines. Everything runs with the plot's context current.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "plot3d/contour_bands.h"
#include "plot3d/contour_lines.h"
#include "plot3d/gl_context.h"
#include "plot3d/plot_model.h"

namespace plot3d {

class ColormapTable;
class GlFont;

// Told through DrawEnvironment::message when scattered points cannot be gridded.
inline constexpr const char* kInterpolationFailed = "The scattered points could not be interpolated onto a grid.";

// What the owning plot gives every draw.
struct DrawEnvironment {
  const ColormapTable* colormaps = nullptr;
  ContextRecord context;
  bool lighting = false;
  // Normals are scaled by the axis scale unless the model's noNormalScale is set; points are
  // scaled before normals are computed when scalePoints is set.
  Vec3 axisScale{1, 1, 1};
  bool scalePoints = false;
  // Asked after every strip, row or column; true stops the drawing.
  std::function<bool()> interrupted;
  // The plot's message event (a failed gridding of scattered points); may be empty.
  std::function<void(const char*)> message;
  // The flat view (every shown model a contour plot or vector field): the z contours of a
  // contour plot with NumberedContoursZ carry their levels in the number font.
  bool flatView = false;
  const GlFont* numberFont = nullptr;
  std::array<int, 2> labelMargins{0, 0};  // room kept for the axis numbers, pixels
  uint32_t backColour = 0xFFFFFF;          // behind labels (red | green << 8 | blue << 16)
  uint32_t textColour = 0;
};

class MeshDrawer {
 public:
  MeshDrawer(MeshModel& model, const DrawEnvironment& env) : m_(model), env_(env) {}

  // One pass of the model; false when there is nothing to draw, gridding failed or the
  // drawing was interrupted.
  bool draw(const Extent& sceneBox, int pass);

  bool draw_filled(const Extent& box, const ContourBands* bands);
  bool draw_half_filled(const Extent& box, const ContourBands* bands);
  bool draw_lines(const Extent& box);
  // The contour lines of every direction whose line flag of the model's kind is on.
  bool draw_contour_lines(const Extent& box);
  // The data points as OpenGL points or symbol bitmaps; false when interrupted.
  bool draw_points(const Extent& box);
  // One line through the data points in the order DataPointsConnectivity asks for.
  bool draw_connected_points(const Extent& box);
  enum class CellStyle { filled, half_filled, lines, points };
  // Bars (in the model's layout) or patches, one a grid value.
  bool draw_cells(CellStyle style);
  // One arrow a grid point in the fill (filled heads) and line passes.
  bool draw_vector_field(int pass);
  // Every grid point as a 3-pixel point named by its row and column (two names) for OpenGL
  // selection; clears the colour and depth buffers first. False without data.
  bool draw_for_picking();
  // The mesh drawn with its band texture; false without bands.
  bool draw_with_contour_bands(const Extent& box, bool half);

  // Geometry, exposed for tests.
  Vec3 triangle_normal(Vec3 p, Vec3 q, Vec3 r) const;
  Vec3 vertex_normal(int i, int j);
  void separate_pair(int i, int j, Vec3& a, Vec3& b);

 private:
  enum class Strip { smooth_triangles, smooth_quads, flat_triangles, flat_quads };
  bool draw_strips(Strip kind, const Extent& box, int colormap, const ContourBands* bands);
  Vec3 accumulate_normal(int i, int j) const;
  void send_normal(Vec3 n) const;
  void emit_normal(int i, int j);
  void vertex_colour(const Extent& box, Vec3 v, int colormap) const;
  void emit_coloured_vertex(int i, int j, const Extent& box, int colormap);
  bool interrupted() const { return env_.interrupted && env_.interrupted(); }
  // The interpolated grid in force (kept while its size holds, else gridded again); a
  // failure is told through the message event.
  bool ensure_interpolated_grid();
  void drop_stale_textures();
  bool bind_bands(const ContourBands& bands);
  // Places the level numbers along the traced z lines and draws them.
  void draw_contour_line_labels(const std::vector<ContourLine>& lines, const ContourLevels& levels);

  MeshModel& m_;
  const DrawEnvironment& env_;
  std::vector<Vec3> normalCache_;
  std::vector<uint8_t> normalKnown_;
};

// Draws the models in the four passes, each pass over every model, with the shading model and
// shininess of each model set; models without data are skipped.
void draw_models(const std::vector<MeshModel*>& models, const Extent& sceneBox, const DrawEnvironment& env);

}  // namespace plot3d
