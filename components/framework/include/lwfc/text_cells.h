// Text cells of component data and the one text allocator that every module shares.
//
// A cell whose upper 32 bits are all ones is a text cell; its lower 32 bits are a handle that
// the shared allocator handed out. A handle the allocator does not know (freed, or a pattern
// written from outside) names no text: such a cell reads as the default NaN.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/unknown.h"

namespace lwfc {

inline constexpr uint32_t TEXT_CELL_TAG = 0xFFFFFFFFu;

// True when the upper half of the cell is all ones (known handle or not).
bool has_text_pattern(double cell);
// The lower half of a cell.
uint32_t text_handle(double cell);
// The cell {handle, FF FF FF FF}.
double make_text_cell(uint32_t handle);

// A private copy of `length` bytes of `text` (cut at its first NUL): its handle, never 0.
// 0 without memory or handles.
uint32_t text_alloc(const char* text, size_t length);
uint32_t text_alloc(const std::string& text);
// Frees the text of a handle; unknown handles are ignored.
void text_free(uint32_t handle);
// True when the cell is a text cell whose handle names a live text.
bool is_text_cell(double cell);
// The text of a text cell into `out`; false when the cell names no live text.
bool text_of(double cell, std::string& out);
// The text of a text cell into `buffer` of `size` bytes, cut to at most size - 1 bytes on a
// character boundary: S_OK whole, S_FALSE cut; E_FAIL when the cell names no live text,
// E_POINTER / E_INVALIDARG for a null buffer or size 0.
HRESULT copy_text_of(double cell, char* buffer, uint32_t size);
// Texts alive in the allocator (for tests and leak checks).
size_t live_texts();

// The cell as a number from outside: every NaN other than a live text cell becomes the default
// quiet NaN.
double canonical_number(double cell);

}  // namespace lwfc
