// Small operations on untagged list cells (Cons: head value, tail cell) and pair values, and
// the names of the built-ins that write files or open viewers. Values come from the given
// allocator only.
#pragma once

#include "values/allocator.h"
#include "values/views.h"

// The number of cells (0 for null).
inline int cons_length(const sCons* chain) { return list_length(chain); }

// The head of the cell at the 0-based position (a position of 0 or below gives the first
// head); null when the chain is shorter.
Anyval* cons_nth(const sCons* chain, int position);

// New cells with the same heads in reverse order; the chain itself is untouched.
Cons* cons_reverse_copy(ItsAllocator* gc, const sCons* chain);

// Relinks the cells in reverse order; gives the new first cell (null for null).
Cons* cons_reverse_in_place(Cons* chain);

// A list value over new cells holding the values in the given order; `error` is the list's
// error field. make_list takes `count` further Anyval* arguments.
aList* make_list(ItsAllocator* gc, int error, int count, ...);
aList* make_list_from_array(ItsAllocator* gc, int error, int count, Anyval* const* values);

// For a pair value (kind APair): true when either half is missing or an error value. Any
// other value (null included) is no pair and answers false.
bool pair_has_error(const sAnyval* pair);
// The first half that is an error value (the first before the second), or null.
Anyval* pair_first_error(const sAnyval* pair);

// Whether the name is one of the built-ins that write files or open viewers (exact,
// case-sensitive): "WRITE", "WRITEBIN", "VIEW" ...
bool is_file_output_function(const char* name);

// A chain of rows x cols cells holding `rows` groups of `cols` consecutive elements is
// relinked to list the first element of every group, then the second of every group, and so
// on; the first cell stays first. Nothing changes when rows or cols is below 2 or the chain
// holds fewer cells than rows x cols. Throws std::bad_alloc when the group table cannot be had.
void relink_to_column_order(int rows, int cols, Cons* first);
