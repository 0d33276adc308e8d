// The plot's off-screen drawing as a library of its own, loaded by the control module with its
// symbols bound to its own dependencies first: its OpenGL calls reach Mesa's off-screen
// library even in a process whose window system has loaded another OpenGL.
#include "plot3d/plot_export.h"
#include "plot3d/plot_state.h"
#include "plot3d/scene_gl_entry.h"

extern "C" __attribute__((visibility("default"))) bool ts_plot3d_render_scene(plot3d::PlotState* plot, int width,
                                                                              int height, plot3d::RgbaImage* out) {
  if (!plot || !out) return false;
  plot3d::SceneSettings settings = plot->scene_settings();
  return plot3d::render_scene(plot->models, plot->model_count, plot->view, settings, width, height, *out);
}

extern "C" __attribute__((visibility("default"))) bool ts_plot3d_export_scene(plot3d::PlotState* plot,
                                                                              int filter_entry, const char* path,
                                                                              int width, int height,
                                                                              int dots_per_inch, int bits_per_pixel) {
  if (!plot || !path) return false;
  return plot3d::export_plot(*plot, filter_entry, path, width, height, {dots_per_inch, bits_per_pixel});
}
