// Objects placed in an arena; their destructors never run (the arena frees them at once).
#pragma once

#include <new>
#include <utility>

#include "mathml/block_alloc.h"

namespace mathml {

template <class T, class... Args>
T* arena_new(alloc& arena, Args&&... args) {
  return new (arena.allocate(sizeof(T))) T(std::forward<Args>(args)...);
}

}  // namespace mathml
