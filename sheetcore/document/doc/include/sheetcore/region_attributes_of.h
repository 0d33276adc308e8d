// The attribute that acts for a region in whole-worksheet passes.
#pragma once

#include "sheetcore/region.h"

// A text region's attribute at its selection, else its first (and for dumps its second); the
// first attribute of any other region. Null when there is none.
docRegionAttribute* acting_attribute(docRegion& region, bool for_dump);
