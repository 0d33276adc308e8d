// The plot's scene as a POV-Ray 3.0 scene description: the view rotation as a declared
// transform, the camera, the mesh models (one mesh, or one object a triangle when coloured by
// height) and the light sources.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "plot3d/scene_description.h"

namespace plot3d {

// Writes the whole scene; true when every part was written and the stream is good. An empty
// model map or a mesh without data answers false and stops the export there.
bool export_pov(std::ostream& os, const SceneView& view, const ModelMap& models);
// One model's part at the given indentation (tabs): meshes write their triangles, other
// models nothing (true).
bool export_pov_model(std::ostream& os, PlotModel& model, const SceneView& view, std::string& indent);
// Opens (truncating) and writes the file; false when it cannot be opened or writing failed.
bool export_pov_file(const std::filesystem::path& path, const SceneView& view, const ModelMap& models);

// The triangles of the strip rule shared by the scene writers: for every row strip j the
// triangles T1(0), T2(0), T1(1), ..., T2(C - 2) as vertex numbers i + C*j; C columns, R rows.
struct GridTriangle {
  int a, b, c;
};
std::vector<GridTriangle> grid_triangles(int columns, int rows);

}  // namespace plot3d
