// Compiling and evaluating values through the engine: what other packs and the engine link
// from the engine function pack. The engine does the work through the call-back of the context.
#pragma once

#include "valuehelpers/engine_compile.h"  // Compile, CompileSE, Compile10
#include "values/allocator.h"
#include "values/views.h"

// Compiles, then evaluates the compiled value in the same environment (guarded): "could not
// compile", "unknown error" when either step fails.
Anyval* CompileAndEval(XfnCallContext* ctx, Anyval* environment, Anyval* source);
// The value of a compiled program (lambda flag 0x40, run in the static environment) or of any
// other value as the body of a lambda without parameters (guarded). A value the engine gives
// no result for comes back itself.
Anyval* Evaluate(XfnCallContext* ctx, Anyval* value);

// The number a big number stands for, each part cut to double precision ("overflow" for a
// part beyond the double range).
Anyval* ConvertBigComplex2ComplexTrunc(ItsAllocator* gc, Anyval* big);
Anyval* ConvertBigComplex2ComplexTrunc(XfnCallContext* ctx, Anyval* big);
