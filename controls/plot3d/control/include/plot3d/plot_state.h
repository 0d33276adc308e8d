// Everything a 3-D plot keeps: its numbered models, view, lights, scene switches, border and
// title, and the properties of its axes box; the saved archive part of the plot (box, lights,
// model settings) and the drawing of the plot onto a control canvas.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plot3d/annotations.h"
#include "plot3d/light.h"
#include "plot3d/model_set.h"
#include "plot3d/plot_context.h"
#include "plot3d/plot_view.h"
#include "plot3d/scene_render.h"

namespace plot3d {

// A property of the axes box or one of its axes and planes, as automation stored it.
struct BoxValue {
  uint16_t type = 0;  // the VARTYPE it was given as
  double number = 0;
  std::string text;
  friend bool operator==(const BoxValue&, const BoxValue&) = default;
};
// Object 0 is the box, 1 to 3 its X, Y and Z axes, 4 to 6 its XY, XZ and YZ planes.
using BoxProperties = std::map<int, std::map<int, BoxValue>>;
inline constexpr int kBoxObjects = 7;

inline constexpr int kLightSlots = 8;
// Slot 7 is never saved.
inline constexpr int kSavedLightSlots = 7;

class PlotState {
 public:
  // Three coloured directional lights and model 0.
  PlotState();

  // Model n, a settings-only placeholder made when missing; the plot's model count covers it.
  PlotModel& model(int n);
  // Replaces every model by a settings-only copy and empties the scene bounds.
  void reset_models_for_evaluation();
  // Flat view: at least one mesh model, all of them contour plots or vector fields.
  void classify_view();
  // Light n (0..7) made when missing: enabled, black, at the origin.
  Light* create_light(int n);
  // The scene's settings, with the axes box made from `box` (kept until the next call).
  SceneSettings scene_settings();
  // Draws with `table`'s colormaps from now on.
  void use_colormaps(const ColormapTable* table);
  // After the colormaps were read again: a model whose index was its colormap name's takes the
  // index that name has now (the maps may have moved), so that it keeps drawing its own map.
  void follow_colormaps();

  ModelSet models;
  int model_count = 1;
  PlotView view;
  std::array<std::unique_ptr<Light>, kLightSlots> lights;
  bool lighting = false;
  bool fog = false;
  std::array<float, 4> fog_colour{1, 1, 1, 1};
  // Kept for scripts only: the drawing's fog is linear, in the background colour.
  int16_t fog_mode = 2049;  // squared exponential
  float fog_density = 0.02f, fog_start = 0.0f, fog_end = 1.0f;
  std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 0.2f};
  bool show_border = true;
  int32_t border_colour = 0;
  std::string graph_title;
  int32_t title_position = 2;  // 0 above, 1 below, 2 hidden
  bool high_quality_printing = false;
  bool hardware_rendering = true;
  bool show_backplanes = false;
  std::string title;
  uint32_t background = 0xFFFFFF;
  BoxProperties box;
  // Pictures over the scene, in drawing order.
  AnnotationList annotations;
  // Asked while the scene draws and while models are built (none: never); true stops them.
  std::function<bool()> interrupted;
  // Faces and point sizes of the tick numbers and the titles (the container's ambient fonts).
  SceneFontSettings fonts;
  // How much taller than the title font the axis titles' glyphs are (the user's setting).
  double title_glyph_scale = kTitleTextScale;
  // The container's colours (red | green << 8 | blue << 16): of constants, for the numbers and
  // the axes without a colour of their own, and of variables, for the graph title.
  uint32_t constants_colour = 0;
  uint32_t variables_colour = 0;
  // Told what a drawing could not show (none: nobody).
  std::function<void(const char*)> message;
  // Output pixels per screen pixel of the drawing in progress (a printer's: larger), by which
  // the scene's text grows.
  double text_scale = 1.0;
  // The loaded ".cmp" colormaps the models' colormap indices refer to (none: only the built-in).
  const ColormapTable* colormaps = nullptr;
  // The rendering context the plot's face is drawn with, made by its first drawing (none
  // before, or without the drawing library).
  PlotContext context;
  // The box drawn at the last frame, made from `box` (none before the first frame).
  const AxesBox* scene_box() const { return scene_box_.get(); }

 private:
  std::unique_ptr<AxesBox> scene_box_;
  // The colormaps' names and generation the models' indices were last checked against.
  std::vector<std::string> colormap_names_seen_;
  uint64_t colormaps_seen_ = 0;
};

// The archive part: the box's properties, light slots 0 to 6 (a byte, then the light), the
// model count and each model's settings at `version`.
std::vector<uint8_t> save_plot_archive(PlotState& plot, uint32_t version);
// Reads what save_plot_archive wrote; false when the data end early or are malformed, with
// what was read before kept. A model count of 0 leaves the models as they are.
bool load_plot_archive(PlotState& plot, const uint8_t* data, size_t size);

}  // namespace plot3d
