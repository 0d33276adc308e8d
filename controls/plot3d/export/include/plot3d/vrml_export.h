// The plot's scene as a VRML 1.0 world: shape hints, one directional light a light slot, a
// perspective camera, the view rotation, and for every mesh model its vertices, normals, grid
// lines in black and the surface as triangles.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "plot3d/scene_description.h"

namespace plot3d {

// Writes the whole world; true when every part was written and the stream is good. An empty
// model map answers false and leaves the world unclosed.
bool export_vrml(std::ostream& os, const SceneView& view, const ModelMap& models);
// One model at the given indentation: meshes write their separator, other models nothing.
bool export_vrml_model(std::ostream& os, PlotModel& model, const std::string& indent);
bool export_vrml_file(const std::filesystem::path& path, const SceneView& view, const ModelMap& models);

}  // namespace plot3d
