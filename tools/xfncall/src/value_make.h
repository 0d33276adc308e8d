// Values the tool makes through the allocator: numbers, strings, lists and matrices.
#pragma once

#include <string>

#include "gcext/gc_containers.h"
#include "values/views.h"

namespace xfncall {

// Values the tool holds while it builds others: in memory the collector scans.
using Values = ts::gc_vector<Anyval*>;

// Any record as the value it is.
template <class Record>
Anyval* to_value(Record* record) {
  return reinterpret_cast<Anyval*>(record);
}

// Each throws gc_alloc_failure when the allocator gives nothing.
Anyval* make_number(ItsAllocator* gc, double re, double im);
Anyval* make_string(ItsAllocator* gc, const std::string& text);
Anyval* make_list(ItsAllocator* gc, const Values& items);
// rows x cols from elements given row by row. Numbers go into the planes; any other value is
// stored as an embedded reference.
Anyval* make_matrix(ItsAllocator* gc, int32_t rows, int32_t cols,
                    const Values& row_major);

}  // namespace xfncall
