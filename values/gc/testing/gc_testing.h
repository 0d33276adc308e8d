// Helpers of the collector tests: values made straight from the collector, weak references
// that tell whether a block was reclaimed, and a collection that leaves no stale references
// on the stack.
#pragma once

#include <gc/gc.h>

#include <cstddef>
#include <string>

#include "gcext/ts_gc.h"
#include "values/embedded.h"

namespace gctest {

// A string value in one atomic block (record, then text).
sString* make_string(const std::string& text);
// A matrix record over the given planes; allocSize from rows x cols.
sMatrix* make_matrix(int rows, int cols, double* re, double* im);

// The plane element that refers to a record.
template <class Record>
double tagged(const Record* r) {
  return make_embedded(reinterpret_cast<const sAnyval*>(r));
}

// Clears the dead part of the stack, collects and runs due finalisers.
void collect();
// Allocates and drops blocks of assorted sizes, so reclaimed memory gets reused.
void churn();

// Tells whether a collector block is still alive, without keeping it alive.
class WeakRef {
 public:
  WeakRef() = default;
  explicit WeakRef(const void* p) { watch(p); }
  ~WeakRef() { clear(); }
  WeakRef(const WeakRef&) = delete;
  WeakRef& operator=(const WeakRef&) = delete;

  void watch(const void* p);
  bool alive() const { return hidden_ != 0; }

 private:
  void clear();
  GC_hidden_pointer hidden_ = 0;
};

}  // namespace gctest
