// The name-pair table (worksheet name <-> kernel name) and the reserved kernel names.
#pragma once

#include <optional>
#include <string>

namespace symbridge {

// The kernel name of a worksheet name, or nothing.
std::optional<std::string> kernel_name_of(const std::string& worksheet_name);
// The worksheet name of a kernel name, or nothing.
std::optional<std::string> worksheet_name_of(const std::string& kernel_name);
// Whether the kernel reserves the name for itself (statements, packages, constants, the
// kernel names of the table).
bool is_reserved_kernel_name(const std::string& name);

}  // namespace symbridge
