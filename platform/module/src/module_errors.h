// The per-thread text behind ts::module_last_error().
#pragma once

#include <string>

namespace ts {

void set_module_error(std::string text);

}  // namespace ts
