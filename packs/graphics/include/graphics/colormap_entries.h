// Table entries beside the list builders: colormaps, the viewing volume, time and getenv.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

Anyval* LoadColormap_entry(XfnCallContext* ctx, Anyval* name);
Anyval* SaveColormap_entry(XfnCallContext* ctx, Anyval* name, Anyval* colormap);
Anyval* ViewingVolume_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
Anyval* time_entry(XfnCallContext* ctx, Anyval* x);
Anyval* getenv_entry(XfnCallContext* ctx, Anyval* name);
