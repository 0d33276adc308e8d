// List access and sorting. Positions in lists count from 0, whatever ORIGIN is.
//
// The list accessors open no guard and catch nothing: they throw a message key (a
// NUL-terminated text, "N." naming argument N) that the engine reports as an error. The
// sorting entries are guarded and answer error values.
#pragma once

#include <cstdint>

#include "values/allocator.h"
#include "values/views.h"

// The first element; throws "must be sequence", "empty list".
Anyval* head(XfnCallContext* ctx, Anyval* list);
// A new list record on the second cell onward (cells shared, the list's flag word kept).
Anyval* tail(XfnCallContext* ctx, Anyval* list);
// (list, start) or (list, start, end): copies of the cells from start up to, not including,
// the stop position (end absent: the list's end; end <= 0 counts back from it).
Anyval* subseq(XfnCallContext* ctx, int32_t count, Anyval** args);
// The element at position n; throws "2.index out of bounds" for a negative n or one past the
// last element.
Anyval* nth(XfnCallContext* ctx, aList* list, int n);
// A new list record whose chain starts at position n (cells shared); n may be the length
// (an empty list); throws "2.index out of bounds" beyond it.
aList* nth_offset(XfnCallContext* ctx, aList* list, int n);

// A vector sorted ascending ("must be vector" for anything else).
Anyval* sort(XfnCallContext* ctx, Anyval* v);
aMatrix* sort(XfnCallContext* ctx, aMatrix* v);
// The columns of M reordered by the values of row i (counted from ORIGIN).
Anyval* rsort(XfnCallContext* ctx, Anyval* m, Anyval* i, Anyval* origin);

// Sort modes of sort_by_key.
inline constexpr int SORT_COLUMNS_BY_ROW = 0;
inline constexpr int SORT_ROWS_BY_COLUMN = 1;
inline constexpr int SORT_VECTOR = -1;

// A new matrix of M's shape with its rows (mode 1) ordered by column `key`, or its columns
// (mode 0) ordered by row `key`, ascending: numbers by their real parts (by the imaginary
// parts when M has no real plane), strings byte by byte. M itself when it has no planes, a
// copy when there is nothing to reorder; error values "may not be nested", "cannot mix
// scalar with string when sorting" and sError_OutOfMemory. M is not changed.
aMatrix* sort_by_key(XfnCallContext* ctx, aMatrix* m, int key, int mode);

// Copies a rows x columns plane (leading dimension ld) into a compact destination in the
// order of index: destination row k (mode 1) or column k (mode 0) is source row / column
// index[k].
void permute_by_index(int rows, int ld, int columns, const double* source, double* destination,
                      const int* index, int mode);
