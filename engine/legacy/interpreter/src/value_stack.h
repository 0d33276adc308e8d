// The process-wide value stack: one scanned array of fixed capacity (reserved once, so slot
// addresses never move during a run); every push checks for room.
#pragma once

#include <cstddef>

#include "values/views.h"

namespace legacy {

class ValueStack {
 public:
  static constexpr size_t CAPACITY = 1 << 16;

  // Room for n more slots.
  static bool has_room(size_t n);
  // Pushes v; the caller checked for room.
  static void push(Anyval* v);
  static Anyval** slot(size_t index);
  static size_t depth();
  // Drops the slots above `depth`.
  static void cut(size_t depth);
};

}  // namespace legacy
