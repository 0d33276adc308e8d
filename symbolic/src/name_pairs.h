// The name-pair table (worksheet name <-> kernel name), the reserved kernel names and the
// kernel text of applied names.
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
// Whether the name is one of the procedure library's procedures that callers name (the
// symbolic menu, optimised definitions): never quoted.
bool is_library_procedure_name(const std::string& name);

// The name of a function applied to arguments as the kernel must see it: like
// fix_name_for_maple, but a name of a kernel command stays the command.
std::string fix_applied_name_for_maple(const std::string& name);

}  // namespace symbridge
