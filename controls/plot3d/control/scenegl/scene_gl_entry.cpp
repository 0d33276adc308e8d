// The plot's off-screen drawing as a library of its own, loaded by the control module with its
// symbols bound to its own dependencies first: its OpenGL calls reach Mesa's off-screen
// library even in a process whose window system has loaded another OpenGL.
#include <GL/gl.h>

#include <cstring>

#include "plot3d/offscreen_context.h"
#include "plot3d/pages/plot_wizard.h"
#include "plot3d/plot_export.h"
#include "plot3d/plot_state.h"
#include "plot3d/scene_gl_entry.h"

namespace {

plot3d::OffscreenContext& offscreen(void* context) { return *static_cast<plot3d::OffscreenContext*>(context); }

// What the plot does with the context this library made for it.
constexpr plot3d::PlotContextOperations kPlotContextOperations = {
    [](void* context) { return offscreen(context).make_current(); },
    [](void* context) { return offscreen(context).make_not_current(); },
    [](float factor, float units) { glPolygonOffset(factor, units); },
    [](void* context) { delete &offscreen(context); },
};

}  // namespace

// The plot's face, drawn with the plot's own context (made at its first drawing).
extern "C" __attribute__((visibility("default"))) bool ts_plot3d_render_scene(plot3d::PlotState* plot, int width,
                                                                              int height, plot3d::RgbaImage* out) {
  if (!plot || !out) return false;
  if (!plot->context.owned()) plot->context.adopt(new plot3d::OffscreenContext, &kPlotContextOperations);
  plot3d::SceneSettings settings = plot->scene_settings();
  return plot3d::render_scene(plot->models, plot->model_count, plot->view, settings, width, height, *out,
                              plot3d::kBandThreshold, &offscreen(plot->context.get()));
}

extern "C" __attribute__((visibility("default"))) bool ts_plot3d_export_scene(plot3d::PlotState* plot,
                                                                              int filter_entry, const char* path,
                                                                              int width, int height,
                                                                              int dots_per_inch, int bits_per_pixel) {
  if (!plot || !path) return false;
  return plot3d::export_plot(*plot, filter_entry, path, width, height, {dots_per_inch, bits_per_pixel});
}

extern "C" __attribute__((visibility("default"))) bool ts_plot3d_wizard_preview(
    const plot3d::pages::WizardChoices* choices, int size, std::vector<uint8_t>* rgba) {
  if (!choices || !rgba || size <= 0) return false;
  plot3d::pages::WizardPreview preview;
  preview.refresh(*choices);
  plot3d::OffscreenContext context;
  if (!context.create(size, size) || !context.make_current()) return false;
  preview.draw(size, size);
  const std::vector<uint8_t>& pixels = context.pixels();
  // Mesa's rows run from the bottom.
  const size_t row = static_cast<size_t>(size) * 4;
  rgba->resize(row * static_cast<size_t>(size));
  for (int y = 0; y < size; ++y)
    std::memcpy(rgba->data() + static_cast<size_t>(y) * row, pixels.data() + static_cast<size_t>(size - 1 - y) * row, row);
  return true;
}
