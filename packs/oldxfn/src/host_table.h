// The host callback table handed to old-style libraries and the protocol library.
#pragma once

#include "xfnabi/tessary_xfn.h"

namespace oldxfn {

// The table, filled on first use (its address is the marker of that).
const TsHostCallbackTable* host_table();

// The error-text tables registered per module, for slot 13.
void set_module_errors(void* module, const char* const* texts, int32_t count);
void reset_module_errors();

}  // namespace oldxfn
