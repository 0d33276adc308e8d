// Regions the user added to an e-book while reading it, and the colour they are drawn in.
#pragma once

#include <optional>

#include "sheetcore/colors.h"

class docRegion;

// Whether the user added the region to an e-book: the worksheet it belongs to (through areas,
// the outermost one) is read as an e-book, and the region came after the e-book's own regions
// or was marked as added.
bool user_added_to_handbook(const docRegion& region);
// The annotation colour for a region the user added to an e-book that shows annotations in
// colour; none for every other region.
std::optional<tsryRGBcolor> annotation_color_for(const docRegion& region);
