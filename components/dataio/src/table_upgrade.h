// The old constant and inspector become the input and output tables that replaced them: a new
// table of the current class showing the same value with the same layout.
#pragma once

#include <initializer_list>

#include "gridctrl/grid_ctrl.h"

namespace dataio {

// A new table made by `create` with `from`'s value, shown rows and columns, labels, number
// format, font, the cell and label sizes a user set, and the named properties both classes
// have; null when it cannot be made. The caller owns the reference.
CGridCtrl* upgraded_table(CGridCtrl& from, HRESULT (*create)(IUnknown*, REFIID, void**),
                          std::initializer_list<const char*> more_properties);

}  // namespace dataio
