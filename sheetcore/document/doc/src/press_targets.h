// What a press on the worksheet lands on besides regions: the current region's border or the
// marked selection, where a press drags the regions and a right press keeps the selection.
#pragma once

#include "sheetcore/geometry.h"

class docDocument;

bool press_starts_drag(docDocument& doc, shpPoint p);
