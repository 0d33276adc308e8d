// The equation body of the binary archive beyond the common region part.
#pragma once

#include <cstdint>

#include "sheetcore/region_serial.h"

// The optimisation value of an equation in the first generation's meaning, to the flag word.
uint32_t optimization_flags_from_stored(int32_t value);
