// Standard containers whose storage the collector scans.
//
// Memory from new/malloc and ordinary std containers is invisible to the collector: a value
// held only there is reclaimed at the next collection. Any container that keeps value pointers
// (or structs holding them) uses these aliases; their blocks are uncollectable but traced, and
// released by the container as usual.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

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

}  // namespace ts
