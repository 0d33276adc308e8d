// Engine-side components (compiler, symbolic translator) created in-process by class.
#pragma once

#include "platform/guid.h"
#include "values/engine_callback.h"

// The object of the class through ITsxComponent, initialised with `argument`; null when it
// cannot be created, or when its Initialize fails or throws (it is released then).
ITsxComponent* create_tsx_component(REFCLSID clsid, IUnknown* argument);

// The same for a ProgID; null when the ProgID is not registered.
ITsxComponent* create_tsx_component(const char* prog_id, IUnknown* argument);
