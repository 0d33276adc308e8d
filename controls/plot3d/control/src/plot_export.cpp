#include "plot3d/plot_export.h"

#include "plot3d/eps_export.h"
#include "plot3d/offscreen_context.h"
#include "plot3d/pov_export.h"
#include "plot3d/scene_render.h"
#include "plot3d/vrml_export.h"

namespace plot3d {

const char* export_extension(int filter_entry) {
  switch (static_cast<PlotExportFormat>(filter_entry)) {
    case PlotExportFormat::vrml: return ".wrl";
    case PlotExportFormat::eps: return ".eps";
    case PlotExportFormat::pov: return ".pov";
    case PlotExportFormat::bitmap: return ".bmp";
  }
  return "";
}

std::string export_path_for(const std::string& chosen, int filter_entry) {
  // Only the file's own name counts: folders such as "~/.cache" or "/home/j.smith" often hold
  // a dot, and a name chosen in them still wants its type's extension.
  const size_t name = chosen.find_last_of('/');
  if (chosen.find('.', name == std::string::npos ? 0 : name + 1) != std::string::npos) return chosen;
  return chosen + export_extension(filter_entry);
}

ModelMap plot_model_map(PlotState& plot) {
  ModelMap map;
  for (int n = 0; n < plot.model_count; ++n)
    if (PlotModel* m = plot.models.find(n)) map[n] = m;
  return map;
}

SceneView plot_scene_view(PlotState& plot) {
  const PlotView& v = plot.view;
  SceneView s;
  s.rotation = v.rotation;
  s.tilt = v.tilt;
  s.twist = v.twist;
  s.perspective = v.perspective;
  s.fieldOfView = v.field_of_view;
  s.nearDistance = v.near_plane;
  s.eyeDistance = v.z_position;
  s.lookAt = {v.centre.x, v.centre.y, v.centre.z};
  s.aspect = v.viewport_aspect;
  s.unconstrainedAspect = v.free_aspect;
  s.constrainedView = v.constrained;
  s.sceneRadius = v.scene_radius;
  s.sceneBounds = plot.models.scene_bounds();
  for (size_t n = 0; n < s.lights.size() && n < plot.lights.size(); ++n)
    if (plot.lights[n]) s.lights[n] = *plot.lights[n];
  return s;
}

bool export_plot(PlotState& plot, int filter_entry, const std::filesystem::path& path, int width, int height,
                 const BitmapChoice& choice) {
  if (width <= 0 || height <= 0) return false;
  plot.view.set_viewport(width, height);
  plot.view.set_up_scene(plot.models.scene_bounds());
  SceneSettings settings = plot.scene_settings();
  auto draw = [&plot, &settings](int w, int h) {
    draw_scene_current(plot.models, plot.model_count, plot.view, settings, w, h);
  };
  switch (static_cast<PlotExportFormat>(filter_entry)) {
    case PlotExportFormat::vrml: return export_vrml_file(path, plot_scene_view(plot), plot_model_map(plot));
    case PlotExportFormat::pov: return export_pov_file(path, plot_scene_view(plot), plot_model_map(plot));
    case PlotExportFormat::eps: {
      OffscreenContext context;
      if (!context.create(width, height) || !context.make_current()) return false;
      const bool written = export_eps_file(path, [&] { draw(width, height); });
      context.make_not_current();
      return written;
    }
    case PlotExportFormat::bitmap:
      return export_bitmap(path, width, height, [&choice] { return std::optional<BitmapChoice>(choice); }, draw);
  }
  return false;
}

}  // namespace plot3d
