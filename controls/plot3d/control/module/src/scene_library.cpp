#include "scene_library.h"

#include <dlfcn.h>

#include <string>

#include "platform/com_server.h"

namespace plot3d {
namespace {

const char scene_library_anchor = 0;

Plot3DSceneEntry load_scene_library() {
  const std::string module = ts::module_file_of(&scene_library_anchor);
  const size_t slash = module.rfind('/');
  if (slash == std::string::npos) return nullptr;
  const std::string path = module.substr(0, slash + 1) + kPlot3DSceneLibrary;
  // Its own dependencies first: Mesa's off-screen OpenGL, whatever OpenGL the process holds.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
  if (!handle) return nullptr;
  return reinterpret_cast<Plot3DSceneEntry>(dlsym(handle, kPlot3DSceneEntry));
}

}  // namespace

Plot3DSceneEntry scene_library_entry() {
  static const Plot3DSceneEntry entry = load_scene_library();
  return entry;
}

}  // namespace plot3d
