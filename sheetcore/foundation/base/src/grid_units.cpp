#include "sheetcore/grid_units.h"

#include <cstdint>

namespace {

shpPoint g_machine_units{0, 0};

constexpr int32_t kScreenPixelsPerInch = 96;

}  // namespace

shpPoint machine_grid_units() {
  if (g_machine_units.x > 0 && g_machine_units.y > 0) return g_machine_units;
  return {kScreenPixelsPerInch / 12, kScreenPixelsPerInch / 12};
}

void set_machine_grid_units(shpPoint units) { g_machine_units = units; }
