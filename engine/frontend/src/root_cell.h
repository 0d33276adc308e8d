// RootCell: one word of uncollectable collector memory that keeps the value stored in it
// alive while the front-end object that owns the cell exists.
#pragma once

#include <gc/gc.h>

#include <new>

#include "values/records.h"

class RootCell {
 public:
  explicit RootCell(const void* value = nullptr)
      : cell_(static_cast<const void**>(GC_MALLOC_UNCOLLECTABLE(sizeof(void*)))) {
    if (cell_ == nullptr) throw std::bad_alloc();
    *cell_ = value;
  }
  ~RootCell() { GC_FREE(cell_); }
  RootCell(const RootCell&) = delete;
  RootCell& operator=(const RootCell&) = delete;

  void set(const void* value) { *cell_ = value; }
  bool empty() const { return *cell_ == nullptr; }
  // The value held, seen as the record type asked for.
  template <class R = sAnyval>
  R* get() const {
    return static_cast<R*>(const_cast<void*>(*cell_));
  }

 private:
  const void** cell_;
};
