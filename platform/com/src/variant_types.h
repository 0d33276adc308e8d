// Facts about variant types shared by VARIANT and SAFEARRAY code.
#pragma once

#include <cstdint>

#include "platform/com_types.h"

namespace ts::detail {

// Size of one value of a base type (no flags) in a SAFEARRAY or behind a by-reference
// variant; 0 for types that have no stored value here (VT_EMPTY, VT_NULL, unknown types).
uint32_t vartype_size(VARTYPE base);

// True for a type tag a VARIANT may carry (base type plus VT_ARRAY/VT_BYREF as allowed).
bool valid_variant_type(VARTYPE vt);

}  // namespace ts::detail
