// The entry point of the separately loaded off-screen drawing library ("libplot3d_scene_gl.so"
// beside the control module).
#pragma once

namespace plot3d {
class PlotState;
struct RgbaImage;
}  // namespace plot3d

inline constexpr const char* kPlot3DSceneLibrary = "libplot3d_scene_gl.so";
inline constexpr const char* kPlot3DSceneEntry = "ts_plot3d_render_scene";
using Plot3DSceneEntry = bool (*)(plot3d::PlotState* plot, int width, int height, plot3d::RgbaImage* out);
