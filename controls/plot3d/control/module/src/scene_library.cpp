#include "scene_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/com_server.h"

namespace plot3d {
namespace {

const char scene_library_anchor = 0;

void* load_scene_library() {
  const std::string module = ts::module_file_of(&scene_library_anchor);
  const size_t slash = module.rfind('/');
  if (slash == std::string::npos) return nullptr;
  const std::string path = module.substr(0, slash + 1) + kPlot3DSceneLibrary;
  // Its own dependencies first: Mesa's off-screen OpenGL, whatever OpenGL the process holds.
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
}

void* scene_library_handle() {
  static void* const handle = load_scene_library();
  return handle;
}

}  // namespace

Plot3DSceneEntry scene_library_entry() {
  void* handle = scene_library_handle();
  return handle ? reinterpret_cast<Plot3DSceneEntry>(dlsym(handle, kPlot3DSceneEntry)) : nullptr;
}

Plot3DExportEntry export_library_entry() {
  void* handle = scene_library_handle();
  return handle ? reinterpret_cast<Plot3DExportEntry>(dlsym(handle, kPlot3DExportEntry)) : nullptr;
}

Plot3DWizardPreviewEntry wizard_preview_library_entry() {
  void* handle = scene_library_handle();
  return handle ? reinterpret_cast<Plot3DWizardPreviewEntry>(dlsym(handle, kPlot3DWizardPreviewEntry)) : nullptr;
}

}  // namespace plot3d
