#include "graphics_binding.h"

#include "platform/module.h"

namespace plot3d {

GraphicsPackEntries bind_graphics_entries(const char* name) {
  GraphicsPackEntries e;
  HMODULE pack = LoadLibraryA(name);
  if (pack == nullptr) return e;
  e.mesh = ts::module_symbol<GraphicsMeshFn>(pack, kPlotMeshExport);
  e.mesh3 = ts::module_symbol<GraphicsMesh3Fn>(pack, kPlotMesh3Export);
  e.space = ts::module_symbol<GraphicsSpaceFn>(pack, kPlotSpaceExport);
  e.space3 = ts::module_symbol<GraphicsSpace3Fn>(pack, kPlotSpace3Export);
  e.error = ts::module_symbol<GraphicsErrorFn>(pack, kPlotErrorExport);
  if (!e.bound()) {
    FreeLibrary(pack);
    return {};
  }
  // Kept loaded for the life of the process.
  return e;
}

const GraphicsPackEntries& graphics_pack() {
  static const GraphicsPackEntries entries = bind_graphics_entries("graphics.dll");
  return entries;
}

}  // namespace plot3d
