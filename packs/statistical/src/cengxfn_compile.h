// What the statistics pack uses of the engine function pack (cengxfn): Compile. Until that
// pack is built, cengxfn_compile_stand_in.cpp defines it here, hidden so that it never
// competes with the real export; when cengxfn lands the pack links it and both go.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The value compiled by the engine (a lambda for a lambda form); "could not compile" as an
// error value on failure. Other packs pass no environment.
__attribute__((visibility("hidden"))) Anyval* Compile(XfnCallContext* ctx,
                                                      GlobalList* environment, Anyval* source);
