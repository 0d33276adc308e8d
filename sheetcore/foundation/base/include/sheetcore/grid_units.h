// The grid units of this machine: the screen's logical pixels an inch over 12.
#pragma once

#include "sheetcore/geometry.h"

shpPoint machine_grid_units();
// Replaces the machine's units (tests); {0, 0} returns to the screen's.
void set_machine_grid_units(shpPoint units);
