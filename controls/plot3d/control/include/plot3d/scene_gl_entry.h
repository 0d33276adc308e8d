// The entry point of the separately loaded off-screen drawing library ("libplot3d_scene_gl.so"
// beside the control module).
#pragma once

#include <cstdint>
#include <vector>

namespace plot3d {
class PlotState;
struct RgbaImage;
namespace pages {
struct WizardChoices;
}
}  // namespace plot3d

inline constexpr const char* kPlot3DSceneLibrary = "libplot3d_scene_gl.so";
inline constexpr const char* kPlot3DSceneEntry = "ts_plot3d_render_scene";
using Plot3DSceneEntry = bool (*)(plot3d::PlotState* plot, int width, int height, plot3d::RgbaImage* out);

// The plot's file export (`export_plot`) through the same library: EPS and bitmaps draw
// through Mesa's off-screen context.
inline constexpr const char* kPlot3DExportEntry = "ts_plot3d_export_scene";
using Plot3DExportEntry = bool (*)(plot3d::PlotState* plot, int filter_entry, const char* path, int width,
                                   int height, int dots_per_inch, int bits_per_pixel);

// The insertion wizard's sample for the choices, size x size, as RGBA rows from the top.
inline constexpr const char* kPlot3DWizardPreviewEntry = "ts_plot3d_wizard_preview";
using Plot3DWizardPreviewEntry = bool (*)(const plot3d::pages::WizardChoices* choices, int size,
                                          std::vector<uint8_t>* rgba);
