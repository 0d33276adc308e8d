// The texts of the data components' resources, by resource id, for the user's language.
#pragma once

#include <cstdint>
#include <string>

namespace dataio {

inline constexpr uint32_t kStrPasteFailed = 131;
inline constexpr uint32_t kStrCloneFailed = 134;

// The text of a resource string of the component resources (messages, and the status texts of
// the edit commands by command id); empty for an unknown id.
std::string resource_string(uint32_t id);
// The module's own string table (type names and page titles).
std::string module_string(uint32_t id);

}  // namespace dataio
