// The number format of the table an evaluation shows its matrix answer in: the table control's
// own (its defaults unless its property pages or its saved state changed them), not the
// region's result format.
#pragma once

#include "gridctrl/num_format.h"

class eqRegion;

namespace tsrysheet {

// The format of the table control in the evaluation's answer; a new table's format when the
// answer shows no control that can be asked.
GridNumFormat answer_table_format(eqRegion& eq);

}  // namespace tsrysheet
