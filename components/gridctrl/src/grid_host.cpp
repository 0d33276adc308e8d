#include "gridctrl/grid_host.h"

namespace gridhost {

MemoryGridHost& memory() {
  static MemoryGridHost host;
  return host;
}

GridHostServices*& current() {
  static GridHostServices* services = nullptr;
  return services;
}

}  // namespace gridhost

GridHostServices& grid_host() {
  GridHostServices* s = gridhost::current();
  return s != nullptr ? *s : gridhost::memory();
}

void set_grid_host(GridHostServices* services) { gridhost::current() = services; }

MemoryGridHost& reset_memory_grid_host() {
  gridhost::memory() = MemoryGridHost{};
  return gridhost::memory();
}
