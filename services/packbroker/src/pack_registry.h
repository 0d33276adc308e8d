// The registry's list of function packs, filtered as the function manager loads them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace packbroker {

// The keys under HKEY_CLASSES_ROOT, in loading order.
inline constexpr const char* kVersionedPackKey = "Tessary\\Functions\\11";
inline constexpr const char* kUnversionedPackKey = "Tessary\\Functions";

// Module paths of the packs listed under the key, in enumeration order: REG_SZ values whose
// name reads as a class identifier outside the exclusion set and whose module is not an old
// loader. A key that cannot be opened lists nothing.
std::vector<std::string> registered_pack_paths(const char* key);

// A pack's name table as registered beside it (values/pack_name_table.h).
struct PackNames {
  int32_t classic_count = 0;
  std::vector<std::string> names;  // both tables'
  bool current = false;            // stamped for the module file as it is now
};

// The module's name table; none when it is missing or malformed. One stamped for another file
// (older, or the file is gone) is not `current`.
std::optional<PackNames> registered_pack_names(const std::string& path);

// True when the name yields all eleven fields of "{%08lX-%04X-%04x-%02X%02X-%02X...}".
bool reads_as_class_id(const char* name);
// True when the name is one of the fixed identifiers that are never loaded (exact match).
bool is_excluded_pack(std::string_view name);
// True when the module's file name, without folder and extension, contains "oldxfn".
bool names_old_loader(std::string_view path);

}  // namespace packbroker
