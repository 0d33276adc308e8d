// The error values a worksheet plot answers when its inputs make no plot: each failure located
// at the offending input (and, for a sampled function, at the element inside it) and chained
// behind the first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine_input.h"
#include "graphics_binding.h"

struct sAnyval;
struct XfnCallContext;

namespace plot3d {

// The location of input `argument` (1-based) of a list of `list_length` values, 0 for an input
// that is no list: two-bit levels from the lowest bits, 2 and 2, then one level 1 for each input
// after it, then 1 for the first input and 2 for any other. A single input, or a list of one,
// is at 10 (levels 2, 2); argument 0 is nowhere (0).
int input_error_location(int list_length, int argument);

// The location of element `element` (1-based) of the input, where the input is a matrix of
// `element_rows` rows in a list: a level 2 after the input's levels, one level 1 for each row
// after the element, then 1 for the first row and 2 for any other. Without an element (0) or a
// matrix (0 rows) the input's own location; an input that is no list is at 10.
int element_error_location(int list_length, int argument, int element_rows, int element);

// The text of a failure: its own for a builder's or a script error, the status failure's with
// the code for a failure carrying a status, the exception's name for a processor exception,
// "Unknown error" for anything else; empty for a sampling failure that carries only the
// graphics pack's message number.
std::string plot_error_text(const EngineInputError& failure);

// The failures as one error value, the first in front and each later one its successor (error
// code 0, each failure's location as its argument number); null without an allocator or
// failures. A sampling failure that carries only the graphics pack's message number takes the
// pack's text; without the pack it is left out.
sAnyval* plot_error_chain(XfnCallContext* ctx, const std::vector<EngineInputError>& failures,
                          const GraphicsPackEntries& pack);

}  // namespace plot3d
