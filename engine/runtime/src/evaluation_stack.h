// The evaluation stack: evaluations run on a machine stack of their own, one per thread, made
// on first use and large enough for the engine's depth of user function calls whatever the
// size of the thread's own stack. The collector scans it, and the thread's own stack below the
// point the evaluation left it, while the evaluation runs.
#pragma once

#include <cstddef>
#include <type_traits>

// Address space of an evaluation stack; its pages are taken as the stack grows and given back
// after an evaluation that went deep.
inline constexpr size_t EVALUATION_STACK_BYTES = size_t{512} << 20;

// Runs work(arg) on the calling thread's evaluation stack; in place when the thread runs on it
// already, or when none can be made. An exception of work reaches the caller.
void run_on_evaluation_stack(void (*work)(void*), void* arg);

template <class F>
void on_evaluation_stack(F&& work) {
  run_on_evaluation_stack(
      [](void* f) { (*static_cast<std::remove_reference_t<F>*>(f))(); },
      const_cast<void*>(static_cast<const void*>(&work)));
}
