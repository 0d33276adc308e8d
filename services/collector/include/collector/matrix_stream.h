// Matrix streams: a matrix with its embedded strings and nested matrices as a flat byte stream.
//
// Layout (integers 32-bit little-endian, doubles as their 8 IEEE bytes, no padding): the entry
// count N; N pairs (kind 5 matrix or 3 string, identity); then each entry's body in entry
// order. The first entry is the root. A string body is its length and its bytes (no NUL); a
// matrix body is the imaginary and real plane markers, rows, columns, then row by row the real
// and the imaginary element of each present plane. A real element whose upper word is all ones
// refers to the entry whose identity its lower word holds.
#pragma once

#include <cstdint>

#include "platform/hresult.h"
#include "platform/stream.h"
#include "values/records.h"

struct ItsAllocator;

namespace collector {

// Writes `value` (a matrix, or a string) and every string and matrix embedded in it, each
// once. S_OK; STG_E_CANTSAVE when a write fails or falls short (the stream keeps what was
// written); E_INVALIDARG for a value of another kind or a matrix whose planes cannot hold its
// shape; E_OUTOFMEMORY.
HRESULT write_matrix_stream(IStream* target, sAnyval* value);

// The number of bytes write_matrix_stream would write; the same answers otherwise.
HRESULT count_matrix_stream(sAnyval* value, uint64_t* size);

// Reads one stream from the current position and makes its values through `gc`; *out = the
// root. E_FAIL for a failed or short read, for any inconsistent content and for planes past the
// array-size limit; E_OUTOFMEMORY. On failure *out is untouched and the values made so far are
// left to the collector.
HRESULT read_matrix_stream(ItsAllocator* gc, IStream* source, sAnyval** out);

}  // namespace collector
