// The separately loaded off-screen drawing library of the plot, or none when it cannot load.
#pragma once

#include "plot3d/scene_gl_entry.h"

namespace plot3d {

Plot3DSceneEntry scene_library_entry();
Plot3DExportEntry export_library_entry();
Plot3DWizardPreviewEntry wizard_preview_library_entry();

}  // namespace plot3d
