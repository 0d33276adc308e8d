// The names the kernel gives a meaning of its own (its commands, keywords, constants and
// the procedure library's globals), as the kernel listed them when the bridge was built.
#pragma once

#include <span>
#include <string_view>

namespace symbridge {

// Sorted; names of letters, digits and '_' only.
std::span<const std::string_view> kernel_names();
bool is_kernel_name(std::string_view name);

}  // namespace symbridge
