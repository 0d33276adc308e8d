// The old constant and inspector and the input and output tables that replaced them: a new
// table of the current class showing an old table's value with the same layout, and back.
#pragma once

#include <initializer_list>

#include "gridctrl/grid_ctrl.h"

namespace dataio {

// A new table made by `create` with `from`'s value, shown rows and columns, labels, number
// format, font, the cell and label sizes a user set, and the named properties both classes
// have; null when it cannot be made. The caller owns the reference.
CGridCtrl* upgraded_table(CGridCtrl& from, HRESULT (*create)(IUnknown*, REFIID, void**),
                          std::initializer_list<const char*> more_properties);

// The table `control` is when it is a control of class `clsid`, else null; the caller keeps
// its own reference to `control`.
CGridCtrl* table_of_class(IUnknown* control, REFCLSID clsid);

// Gives `to` the same state `upgraded_table` gives a new table; false when the value cannot be
// copied (`to` keeps its value then).
bool copy_table_state(CGridCtrl& from, CGridCtrl& to, std::initializer_list<const char*> more_properties);

}  // namespace dataio
