// Small routines of the engine core that the compiler uses: the list of global lists of a
// translation, and scope exits that undo what a scope changed, also when it is left by an
// exception.
#pragma once

#include <utility>

#include "values/allocator.h"
#include "values/views.h"

// The global-list cell put in front of a translation result's list of global lists.
GlobalListList* remember_global_list(ItsAllocator* gc, GlobalList* cell, GlobalListList* list);

// Frees the collector block it holds (GC_free) when the scope ends.
class free_gc_block {
 public:
  explicit free_gc_block(void* block) : block_(block) {}
  ~free_gc_block();
  free_gc_block(const free_gc_block&) = delete;
  free_gc_block& operator=(const free_gc_block&) = delete;
  void release() { block_ = nullptr; }

 private:
  void* block_;
};

// Writes the saved value back into its variable when the scope ends (a byte, a word).
template <class T>
class restore_saved {
 public:
  explicit restore_saved(T& variable) : variable_(variable), saved_(variable) {}
  ~restore_saved() { variable_ = saved_; }
  restore_saved(const restore_saved&) = delete;
  restore_saved& operator=(const restore_saved&) = delete;

 private:
  T& variable_;
  T saved_;
};
using restore_saved_bool = restore_saved<bool>;
using restore_saved_pointer = restore_saved<void*>;

// Destroys and frees the name-keyed map it owns, when there is one, as the scope ends.
template <class Map>
class delete_owned_name_map {
 public:
  explicit delete_owned_name_map(Map* map) : map_(map) {}
  ~delete_owned_name_map() { delete map_; }
  delete_owned_name_map(const delete_owned_name_map&) = delete;
  delete_owned_name_map& operator=(const delete_owned_name_map&) = delete;

 private:
  Map* map_;
};
