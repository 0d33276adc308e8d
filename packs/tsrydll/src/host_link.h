// The protocol library's link to the loader pack: the host callback table installed by the
// prolog (or InitDLL), the adapter's own module, the engine allocator of the running call.
#pragma once

#include "values/allocator.h"
#include "xfnabi/tessary_xfn.h"

namespace tsrydll {

const TsHostCallbackTable* host();
void install_host(const TsHostCallbackTable* table);
void* adapter_module();
void set_adapter_module(void* module);
// The allocator of the running call (host slot 47), or null.
ItsAllocator* engine_allocator();

}  // namespace tsrydll
