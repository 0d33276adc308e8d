// Compiling values through the engine's call-back of the context: what the engine function
// pack's "Compile" entries and other packs (the users' models of the statistics pack) share.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// A lambda whose flag 0x40 is set: a compiled program that must still run once in its
// environment.
bool runs_in_environment(const sAnyval* v);
// The engine's compilation; null when there is no engine or it gives nothing.
sAnyval* engine_compile(XfnCallContext* ctx, sAnyval* environment, sAnyval* source);
// The engine's evaluation of a compiled lambda in an environment; null when it fails.
sAnyval* engine_eval_in_env(XfnCallContext* ctx, sAnyval* lambda, sAnyval* environment);

// The engine's compilation of the source in the environment (null: the global one). A pair
// made from a source that is not a pair gives its first element; a compiled program that must
// still run once in its environment (lambda flag 0x40) is run (with the environment when it
// is a number, else with 1). "could not compile" when the engine gives nothing. Other packs
// pass a null environment. Not guarded: what the engine throws passes to the caller.
Anyval* Compile(XfnCallContext* ctx, GlobalList* environment, Anyval* source);
// The engine's compilation alone; "could not compile" when it gives nothing.
Anyval* CompileSE(XfnCallContext* ctx, GlobalList* environment, Anyval* source);
Anyval* Compile10(XfnCallContext* ctx, Anyval* environment, Anyval* source);
