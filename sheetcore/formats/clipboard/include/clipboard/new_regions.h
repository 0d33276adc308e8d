// New regions a command builds before it knows whether it keeps them: an empty equation put in
// at a point and entered without an undo step, and the step recorded once it is kept.
#pragma once

#include "sheetcore/geometry.h"

class docDocument;
class docRegion;
class eqRegion;

// A new empty equation with a box of no size at `at`, inserted and made the current region;
// null when none could be made. Nothing is recorded for undo.
eqRegion* insert_empty_equation(docDocument& doc, shpPoint at);
// Records the creation of a region the document holds as one undo step.
void record_region_creation(docDocument& doc, docRegion& region);
