// Drawing the plot's scene (models, lights) with a view into memory through the off-screen
// context: whole, or in horizontal bands when the picture is larger than the band threshold,
// each band drawn through its slice of the view window.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "plot3d/axes_box.h"
#include "plot3d/light.h"
#include "plot3d/mesh_drawing.h"
#include "plot3d/model_set.h"
#include "plot3d/plot_view.h"
#include "plot3d/scene_fonts.h"

namespace plot3d {

// Pictures larger than this many pixels are drawn in bands.
inline constexpr int64_t kBandThreshold = 1310720;

// RGBA pixels, rows top-down.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  const uint8_t* at(int x, int y) const {
    return pixels.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  }
};

// The band layout of a w x h picture: `count` bands of `height` rows; `full` of them fit, and a
// last band covers the `last_rows` rows left at the bottom.
struct BandPlan {
  int count = 1;
  int height = 0;
  int full = 1;
  int last_rows = 0;
};
BandPlan plan_bands(int width, int height, int64_t threshold = kBandThreshold);

// What the scene draws besides the models.
struct SceneSettings {
  std::array<std::unique_ptr<Light>, 8>* lights = nullptr;
  std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 0.2f};
  bool lighting = false;
  // Linear fog from the near plane to half the far plane (the front of the scene's sphere to
  // its back), in the background colour.
  bool fog = false;
  uint32_t background = 0xFFFFFF;  // red | green << 8 | blue << 16
  const ColormapTable* colormaps = nullptr;
  float line_scale = 8.0f;  // pixels per inch / 12
  // The axes box drawn around the models (none: no box); its axes take the scene's data ranges.
  AxesBox* axes_box = nullptr;
  // Asked after every strip, row or column (none: never); true abandons the drawing: the
  // bands left are not drawn.
  std::function<bool()> interrupted;
  // Told what the drawing could not show (scattered points that cannot be gridded); may be empty.
  std::function<void(const char*)> message;
  // The scene's text: the fonts' faces and sizes, scaled by `text_scale` for an output of
  // higher resolution than the screen (a printer's or a larger bitmap's), so that text keeps
  // its size on paper; off (`scene_text` false), the built-in pixel font is used.
  bool scene_text = true;
  SceneFontSettings fonts;
  double text_scale = 1.0;
  // How much taller than the title font the axis titles' glyphs are drawn.
  double title_glyph_scale = kTitleTextScale;
  uint32_t text_colour = 0;  // red | green << 8 | blue << 16
};

class OffscreenContext;

// Sets up `view` for a width x height picture of the models numbered below `model_count` and
// draws them; false when no off-screen context could be made. Interrupted drawing keeps what
// was drawn. With `kept`, the drawing is made with that context (made again when its size is
// not the drawing's), released again afterwards unless it was current before; else with a
// context of its own.
bool render_scene(ModelSet& models, int model_count, PlotView& view, const SceneSettings& settings,
                  int width, int height, RgbaImage& out, int64_t band_threshold = kBandThreshold,
                  OffscreenContext* kept = nullptr);

// Sets up `view` for a width x height picture and draws one frame of the scene into the
// current context (a bitmap's context, the feedback buffer of an EPS export).
void draw_scene_current(ModelSet& models, int model_count, PlotView& view, const SceneSettings& settings,
                        int width, int height);

// The models that hold data, in number order.
std::vector<MeshModel*> drawable_models(ModelSet& models, int model_count);

}  // namespace plot3d

namespace plot3d {

// The picture as runs of one colour along each row (red | green << 8 | blue << 16), leaving out
// runs of `skip` colour: how a canvas without pictures fills it with rectangles.
struct ColourRun {
  int x0 = 0, x1 = 0, y = 0;  // x1 exclusive
  uint32_t colour = 0;
};
std::vector<ColourRun> colour_runs(const RgbaImage& image, uint32_t skip);

}  // namespace plot3d

namespace plot3d {

// Printing: the picture drawn for a target of width x height device pixels when the control is
// cx x cy screen pixels (96 per inch). Unless high-quality printing is on, the resolution is
// capped at 150 dots per inch and the picture shrunk to match.
struct PictureSize {
  int width = 0, height = 0;
};
inline constexpr int kScreenDpi = 96;
inline constexpr int kPrintDpiCap = 150;
PictureSize capped_picture_size(int width, int height, int cx, int cy, bool high_quality);
// The picture of a face of width x height units on a canvas of `zoom` device pixels per unit:
// a zoomed screen gets one picture pixel per device pixel (zoom limited to 1/4 to 4); a canvas
// at 1 the capped size.
PictureSize face_picture_size(int width, int height, double zoom, int cx, int cy, bool high_quality);

}  // namespace plot3d
