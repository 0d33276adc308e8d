// The graphics pack's samplers, found by name in the module folder when first asked for: plots
// of functions need them; without the pack they are unavailable and everything else works.
#pragma once

#include "graphics/graphics.h"

namespace plot3d {

struct GraphicsPackEntries {
  GraphicsMeshFn mesh = nullptr;
  GraphicsMesh3Fn mesh3 = nullptr;
  GraphicsSpaceFn space = nullptr;
  GraphicsSpace3Fn space3 = nullptr;
  GraphicsErrorFn error = nullptr;
  bool bound() const { return mesh && mesh3 && space && space3 && error; }
};

// The five entries of the module `name` ("graphics.dll" for the pack); all null, and the
// module unloaded again, when it is missing or lacks one of them.
GraphicsPackEntries bind_graphics_entries(const char* name);

// The pack's entries, bound once for the process.
const GraphicsPackEntries& graphics_pack();

}  // namespace plot3d
