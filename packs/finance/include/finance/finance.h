// The entries of the finance pack's table. Each answers a new real number or an error value
// naming the offending argument; only the allocator's failures leave as exceptions.
#pragma once

#include "values/allocator.h"
#include "values/xfn_entry_forms.h"

// Each row's entry in its form: variable (context, count, arguments) or fixed arity.
#define FINANCE_ROW(name, signature, entry) TS_XFN_DECLARE_##entry
#include "finance/finance_rows.def"
#undef FINANCE_ROW
