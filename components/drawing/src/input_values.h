// An input of the drawing component: the value waiting on a port, its number in SI units and
// its nine exponents.
#pragma once

#include <array>
#include <string>

#include "compbase/ports.h"

namespace drawing {

// The value on port n into `value`; false with the message when the port holds none or the
// value is not one real number (a row or column vector gives its first element).
bool receive_drawing_input(CLWInPorts& ports, int32_t n, CLWDataValue& value, std::string& message);

// The factor that takes the value's number from the default units of its unit system to SI
// (temperatures unconverted); false with the message when the units cannot be read.
bool drawing_unit_factor(const CLWDataValue& value, double& factor, std::string& message);

// The value's nine exponents (0 where unreadable).
std::array<double, 9> drawing_value_exponents(const CLWDataValue& value);

}  // namespace drawing
