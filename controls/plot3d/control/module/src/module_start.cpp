#include "module_start.h"

namespace plot3d {

const ColormapTable& module_colormaps() {
  static const bool loaded = load_program_colormaps();
  (void)loaded;
  return program_colormaps();
}

void reread_module_colormaps() {
  module_colormaps();
  load_program_colormaps();
}

}  // namespace plot3d
