// The plot pack: "-DoPlot" samples the traces of a 2-D graph and chooses its axis limits;
// "-mkPair" and "-MakeTracePoint" pair an x and a y.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The 25-argument trace request; answers the trace column or an error value, never throws.
Anyval* DoPlot(XfnCallContext* ctx, Anyval* a1, Anyval* a2, Anyval* a3, Anyval* a4, Anyval* a5,
               Anyval* a6, Anyval* a7, Anyval* a8, Anyval* a9, Anyval* a10, Anyval* a11,
               Anyval* a12, Anyval* a13, Anyval* a14, Anyval* a15, Anyval* a16, Anyval* a17,
               Anyval* a18, Anyval* a19, Anyval* a20, Anyval* a21, Anyval* a22, Anyval* a23,
               Anyval* a24, Anyval* a25);

// A new pair (first, second).
Anyval* mkPair_entry(XfnCallContext* ctx, Anyval* first, Anyval* second);

// The one shared pair of the module, holding the first two arguments of the latest call.
Anyval* MakeTracePoint_entry(XfnCallContext* ctx, int32_t count, Anyval** args);
