// What lies under a point of the worksheet (document units): the current region's inside,
// border or size handles, the marked selection, or nothing.
#pragma once

#include "sheetcore/geometry.h"

class docDocument;
class docRegion;

// What lies under a point.
enum SelectionInfo : int {
  SI_NOTHING = 0,
  SI_INSIDE = 1,
  SI_BORDER = 2,
  SI_RIGHT = 3,
  SI_BOTTOM = 4,
  SI_TOP = 5,
  SI_LEFT = 6,
  SI_CORNER = 7,
  SI_CORNER_TR = 8,
  SI_CORNER_BL = 9,
  SI_CORNER_TL = 10,
  SI_MARKED = 11,
};

// The selection info of a region hit code (10 to 17); SI_NOTHING for others.
int info_for_hit_code(int hit);
int get_region_info(docDocument& doc, shpPoint p, int modifier = 0);
// Whether the point lies in the rectangle, edges included.
bool inside_inclusive(const shpRect& r, shpPoint p);
// The window rectangle of a region: its box grown by its margin.
shpRect region_window_rect(docRegion* region);
