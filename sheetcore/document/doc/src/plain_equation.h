// A new equation region with nothing in it, at a box (null when memory runs out).
#pragma once

#include "sheetcore/geometry.h"

class docRegion;

docRegion* make_plain_equation(const shpBox& box);
