// Evaluation of embedded components: objects of the worksheet that compute an output from
// inputs through ITsxComponent2 (inputs paired with their units) or ITsxComponent (bare
// inputs). The entries run without the floating-point guard and return what the component
// returns, a null result as the number 0; "Could not Eval Component" when the component value
// holds no object or the object answers neither interface. An exception thrown by the
// component passes to the caller. Every interface obtained is released before returning.
#pragma once

#include "values/allocator.h"
#include "values/views.h"
#include "values/xfn_entry_forms.h"

// (info list, host, component, inputs ...). Input i is paired with the info list's cell for
// it; inputs that are lists have their list elements replaced by vectors, in place.
XfnVarForm evalComponentS;
// (info list, origin, host, component, inputs ...): the host's automation property "Origin"
// is set to the origin first (failures ignored).
XfnVarForm evalComponentS_with_origin;

// The unit-aware forms: (host, component, inputs ...) and (origin, host, component, inputs
// ...), each argument possibly a value with units. The units go to the component in the info
// list, the bare values as arguments; a pair result ((value . unit) . null) and a vector of
// pairs come back as values with units.
XfnVarForm evalComponentS_uv, evalComponentS_with_origin_uv;

// "evalComponentM" has no evaluation: the error value "not implemented".
XfnVarForm evalComponentM;
