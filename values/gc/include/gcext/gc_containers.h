// Standard containers whose storage the collector scans, and a base for objects that hold
// values in their members.
//
// Memory from new/malloc and ordinary std containers is invisible to the collector: a value
// held only there is reclaimed at the next collection. Any container that keeps value pointers
// (or structs holding them) uses these aliases; their blocks are uncollectable but traced, and
// released by the container as usual.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <gc/gc.h>
#include <gc/gc_allocator.h>

namespace ts {

template <class T>
using gc_vector = std::vector<T, traceable_allocator<T>>;

template <class T>
using gc_deque = std::deque<T, traceable_allocator<T>>;

template <class K, class V, class Less = std::less<K>>
using gc_map = std::map<K, V, Less, traceable_allocator<std::pair<const K, V>>>;

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using gc_unordered_map =
    std::unordered_map<K, V, Hash, Eq, traceable_allocator<std::pair<const K, V>>>;

template <class K, class Less = std::less<K>>
using gc_set = std::set<K, Less, traceable_allocator<K>>;

template <class K, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
using gc_unordered_set = std::unordered_set<K, Hash, Eq, traceable_allocator<K>>;

// Objects of a class derived from this one are made by `new` in uncollectable, scanned
// memory, so values held in their members (or in members of their members) stay alive. For
// objects that the code does not place itself, such as test fixtures.
struct gc_scanned {
  static void* operator new(std::size_t bytes) {
    if (void* p = GC_MALLOC_UNCOLLECTABLE(bytes ? bytes : 1)) return p;
    throw std::bad_alloc();
  }
  static void* operator new[](std::size_t bytes) { return operator new(bytes); }
  static void operator delete(void* p) noexcept { GC_FREE(p); }
  static void operator delete[](void* p) noexcept { GC_FREE(p); }
};

}  // namespace ts
