// Request compaction: the value tree of a compute request rebuilt before the engine stores
// it. Strings that name a loaded built-in become that built-in's own name object,
// identifiers lose their bindings, definitions lose their computed and compiled results. The
// request passed in is never changed.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

struct IFunctionManager;

// The compacted request (new, or the same pointer where nothing is compacted); null for null.
ceComputeRequest* CompactComputeRequest(ItsAllocator* gc, IFunctionManager* manager,
                                        sceComputeRequest* request);

// The compacted value: strings, lists, identifiers and pairs are rebuilt where something in
// them is compacted; one with nothing to compact is returned itself, as is every other kind,
// without looking inside. Null for null. Without a function manager no
// string is replaced.
Anyval* CompactAnyval(ItsAllocator* gc, IFunctionManager* manager, Anyval* value);
