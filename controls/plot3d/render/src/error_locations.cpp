#include "plot3d/error_locations.h"

#include <cstdint>

namespace plot3d {

namespace error_location {

// Appends levels to a code from bit `bit` on.
struct Code {
  uint32_t value = 0;
  int bit = 0;
  void add(int level) {
    if (bit < 32) value |= static_cast<uint32_t>(level & 3) << bit;
    bit += 2;
  }
};

}  // namespace error_location

int32_t error_node(std::initializer_list<int> levels) {
  error_location::Code c;
  for (int l : levels) c.add(l);
  return static_cast<int32_t>(c.value);
}

int32_t input_error_location(int inputs, int argument) {
  if (inputs == 0 || argument == 0) return 0;
  if (inputs < 0 || inputs == 1) return error_node({2, 2});
  error_location::Code c;
  c.add(2);
  c.add(2);
  for (int k = 0; k < inputs - argument; ++k) c.add(1);
  c.add(argument == 1 ? 1 : 2);
  return static_cast<int32_t>(c.value);
}

int32_t sampling_error_location(int inputs, int argument, int element, int element_rows) {
  if (inputs < 0) return error_node({2, 2});
  error_location::Code c;
  c.value = static_cast<uint32_t>(input_error_location(inputs, argument));
  c.bit = inputs == 1 ? 4 : 2 * inputs - 2 * argument + 6;
  if (element > 0 && element_rows >= 0) {
    c.add(2);
    for (int k = 0; k < element_rows - element; ++k) c.add(1);
    c.add(element == 1 ? 1 : 2);
  }
  return static_cast<int32_t>(c.value);
}

}  // namespace plot3d
