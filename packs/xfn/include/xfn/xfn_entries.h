// The entry of every row of the pack's tables, declared from the rows themselves
// (xfn/xfn_rows.def, xfn/xfn_nu_rows.def) in the entry's form, fixed arity or variable (a typed
// entry is declared where it is defined). The family headers document the entries and include
// this one.
#pragma once

#include "values/xfn_entry_forms.h"

#pragma push_macro("TS_XFN_ROW")
#undef TS_XFN_ROW
#define TS_XFN_ROW(name, signature, hidden, flags, mask, entry, rule) TS_XFN_DECLARE_##entry
#include "xfn/xfn_nu_rows.def"
#include "xfn/xfn_rows.def"
#undef TS_XFN_ROW
#pragma pop_macro("TS_XFN_ROW")
