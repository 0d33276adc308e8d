// The plot's scene as the file exports read it (its models by number, view, camera and lights),
// and the export of a plot to a file in the four formats of the export command.
#pragma once

#include <filesystem>
#include <string>

#include "plot3d/bitmap_export.h"
#include "plot3d/plot_state.h"
#include "plot3d/scene_description.h"

namespace plot3d {

// The entries of the export command's file filter, counted from 1.
enum class PlotExportFormat : int { vrml = 1, eps = 2, pov = 3, bitmap = 4 };

// The extension of an entry with its dot ("" for another entry).
const char* export_extension(int filter_entry);
// The chosen path with the entry's extension appended when its file name holds no ".".
std::string export_path_for(const std::string& chosen, int filter_entry);

// The models of the plot that exist, by number; each is the plot's own.
ModelMap plot_model_map(PlotState& plot);
// The view, camera and lights of a plot whose view was set up for its size.
SceneView plot_scene_view(PlotState& plot);

// Sets up the view for a width x height control and writes the scene to `path` in the entry's
// format. EPS and bitmaps draw through Mesa's off-screen context; a bitmap is drawn at
// `choice`. False when the file could not be written, the entry is none of the four, or the
// writer failed.
bool export_plot(PlotState& plot, int filter_entry, const std::filesystem::path& path, int width, int height,
                 const BitmapChoice& choice = {});

}  // namespace plot3d
