#include "runtime/scope_exits.h"

#include <gc/gc.h>

GlobalListList* remember_global_list(ItsAllocator* gc, GlobalList* cell, GlobalListList* list) {
  return GlobalListList::mk(gc, cell, list);
}

free_gc_block::~free_gc_block() {
  if (block_ != nullptr) GC_FREE(block_);
}
