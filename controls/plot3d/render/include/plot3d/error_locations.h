// Where a plot's failures point: location codes of two-bit levels (the first level in the
// lowest bits) that lead from the plot region's inputs to the input, and into a matrix input
// to the element, that failed.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace plot3d {

// The code of the given levels (1, 2 or 3 each); 0 for none.
int32_t error_node(std::initializer_list<int> levels);

// The code of input `argument` (1-based; 0 none) of a region whose inputs are a list of
// `inputs` values (-1: the input value is no list, 0: no input value).
int32_t input_error_location(int inputs, int argument);

// The code of a failure of the graphics pack's sampling: the input's code, descending into
// the input when it is a matrix of `element_rows` rows (-1: no matrix) and the failure names
// the 1-based element `element` (0: none).
int32_t sampling_error_location(int inputs, int argument, int element, int element_rows);

}  // namespace plot3d
