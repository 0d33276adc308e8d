// The calling thread's machine stack: its bounds are read once per thread
// (pthread_getattr_np), so that deep recursion is stopped by comparing addresses, never by
// catching a fault.
#pragma once

#include <cstddef>

// Bytes between `address` (on the calling thread's stack) and the stack's low end; a very
// large number when the bounds are unknown.
size_t thread_stack_headroom(const void* address);

// The calling thread's stack size in bytes; 0 when unknown.
size_t thread_stack_size();

// While it lives, the calling thread runs on a stack it made itself (`low` its lowest usable
// address): the functions above answer that stack's bounds. Scopes nest.
class ScopedThreadStack {
 public:
  ScopedThreadStack(void* low, size_t size);
  ~ScopedThreadStack();
  ScopedThreadStack(const ScopedThreadStack&) = delete;
  ScopedThreadStack& operator=(const ScopedThreadStack&) = delete;

 private:
  void* saved_low_;
  size_t saved_size_;
};
