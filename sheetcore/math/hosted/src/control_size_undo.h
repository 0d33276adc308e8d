// The undo steps of a hosted control: its size before a resize, and its state before an edit of
// its data (a table's typing or paste), each given back by undoing (which records what it
// replaces for redo).
#pragma once

#include <cstdint>
#include <vector>

#include "sheetcore/geometry.h"

class eqRegion;

// Adds the step to the undo manager of the region's document (nothing without one).
void record_control_size(eqRegion& region, shpPoint size_before);
void record_control_state(eqRegion& region, std::vector<uint8_t> state_before);
