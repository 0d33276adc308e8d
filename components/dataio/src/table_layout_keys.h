// The layout keys that the constant and the inspector store: index labels and the shown rows
// and columns.
#pragma once

#include "gridctrl/grid_ctrl.h"

namespace dataio {

// Stored sizes outside what a table can show keep the earlier ones.
void exchange_table_layout(CGridCtrl& table, CPropExchange& px);

}  // namespace dataio
