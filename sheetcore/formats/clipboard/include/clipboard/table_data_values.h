// The data-flow tables' clipboard formats read into engine values.
//
// "Tessary Table Component Format" is the tables' own stream: a kind byte (1 real, 2 complex)
// and the stored form of component data (lwfc/data_record.h). "Tessary Matrix Format" is a
// matrix stream of the collector (collector/matrix_stream.h), read through a data object of
// the collector; the output tables put their own stream under that name, which is read too.
#pragma once

#include <cstdint>
#include <vector>

#include "values/views.h"

struct ItsAllocator;

enum class TableDataRead {
  value,       // *out holds the value
  unreadable,  // the bytes are not in the format
  empty,       // no elements
  too_large,   // more elements than the limit
};

// The tables' stream as a value: one element as a number or a string (texts lose their
// surrounding double quotes), more as a rows x columns matrix, texts embedded as strings.
// More than `limit` elements are refused.
TableDataRead read_table_component_value(const std::vector<uint8_t>& bytes, ItsAllocator* gc, int64_t limit,
                                         Anyval** out);

// The matrix format as a value: a matrix stream (one element as a number or a string), else
// the tables' stream. More than `limit` elements are refused.
TableDataRead read_matrix_format_value(const std::vector<uint8_t>& bytes, ItsAllocator* gc, int64_t limit,
                                       Anyval** out);
