// The old constant and inspector and the input and output tables that replaced them: a new
// table of the current class showing an old table's value with the same layout, and back.
#pragma once

#include <initializer_list>

#include "gridctrl/grid_ctrl.h"
#include "platform/class_table.h"

namespace dataio {

// Gives `to` `from`'s value, shown rows and columns, labels, number format, font, the cell and
// label sizes a user set, and the named properties both classes have; false when the value
// cannot be copied (`to` keeps its value then).
bool copy_table_state(CGridCtrl& from, CGridCtrl& to, std::initializer_list<const char*> more_properties);

// An old table's UpgradeTo: `*made` is a new table of class `newer` (made by `create`) with
// `from`'s state. E_POINTER for a null `made`, E_INVALIDARG when `current` is another class,
// E_OUTOFMEMORY when the table cannot be made; on S_OK `*table` (may be null) is the new table.
HRESULT upgrade_to_table(CGridCtrl& from, REFCLSID current, REFCLSID newer, ClassCreateFn create,
                         std::initializer_list<const char*> more_properties, IUnknown** made,
                         CGridCtrl** table = nullptr);

// An old table's TakeStateFrom: `to` takes the state of `newer`, a table of class `newer_class`.
// E_INVALIDARG for another control, E_OUTOFMEMORY when the value cannot be copied; on S_OK
// `*table` (may be null) is the newer table, which the caller's reference keeps.
HRESULT take_table_state(CGridCtrl& to, IUnknown* newer, REFCLSID newer_class,
                         std::initializer_list<const char*> more_properties, CGridCtrl** table = nullptr);

}  // namespace dataio
