// Compiling and evaluating values through the engine: what other packs and the engine link
// from the engine function pack. The engine does the work through the call-back of the context.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The engine's compilation of the source in the environment (null: the global one). A pair
// made from a source that is not a pair gives its first element; a compiled program that must
// still run once in its environment (lambda flag 0x40) is run (with the environment when it
// is a number, else with 1). "could not compile" when the engine gives nothing. Other packs
// pass a null environment. Not guarded: what the engine throws passes to the caller.
Anyval* Compile(XfnCallContext* ctx, GlobalList* environment, Anyval* source);
// The engine's compilation alone; "could not compile" when it gives nothing.
Anyval* CompileSE(XfnCallContext* ctx, GlobalList* environment, Anyval* source);
Anyval* Compile10(XfnCallContext* ctx, Anyval* environment, Anyval* source);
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
