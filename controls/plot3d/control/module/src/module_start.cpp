#include "module_start.h"

namespace plot3d {

const ColormapTable& module_colormaps() {
  static const bool loaded = load_program_colormaps();
  (void)loaded;
  return program_colormaps();
}

}  // namespace plot3d
