// The undo step of resizing a hosted control: the control's size before the change, given back
// by undoing (which records the size it replaces for redo).
#pragma once

#include "sheetcore/geometry.h"

class eqRegion;

// Adds the step to the undo manager of the region's document (nothing without one).
void record_control_size(eqRegion& region, shpPoint size_before);
