// Registry stand-in: three file-backed hives with the Win32 calling shape.
//
// Hives live as text files under the Tessary home folder (ts::tessary_home()).
// Key and value names are case-insensitive and case-preserving; values are typed
// bytes. Every write is atomic (temporary file + rename) under an advisory lock.
#pragma once

#include <cstdint>
#include <string>

using LONG = int32_t;
using DWORD = uint32_t;
using BYTE = uint8_t;
using REGSAM = uint32_t;

struct ts_registry_key;
using HKEY = ts_registry_key*;

// Predefined hive handles (never closed).
extern const HKEY HKEY_CLASSES_ROOT;
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

// Result codes (Win32 values).
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_OUTOFMEMORY = 14;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_CANTWRITE = 1013;
inline constexpr LONG ERROR_KEY_HAS_CHILDREN = 1020;
inline constexpr LONG ERROR_NOT_ENOUGH_QUOTA = 1816;  // the hive would exceed its size limit

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Access masks are accepted and ignored.
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Opens an existing key; ERROR_FILE_NOT_FOUND when it does not exist.
LONG RegOpenKeyExA(HKEY parent, const char* sub_key, DWORD options, REGSAM sam, HKEY* result);
// Opens a key, creating it and its missing parents; disposition gets REG_CREATED_NEW_KEY
// or REG_OPENED_EXISTING_KEY when not null.
LONG RegCreateKeyExA(HKEY parent, const char* sub_key, DWORD reserved, char* class_name,
                     DWORD options, REGSAM sam, void* security, HKEY* result, DWORD* disposition);
LONG RegCloseKey(HKEY key);

// Reads a value (name null or "" = the key's default value). With data null only the
// type and size are reported. ERROR_MORE_DATA when the buffer is too small (size is set).
// REG_SZ and REG_MULTI_SZ data includes the terminating NUL(s).
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data,
                      DWORD* size);
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD size);
LONG RegDeleteValueA(HKEY key, const char* name);
// Deletes a key without subkeys (ERROR_KEY_HAS_CHILDREN otherwise).
LONG RegDeleteKeyA(HKEY parent, const char* sub_key);

// Enumeration by index in a stable order (the order of creation). name_size is the buffer
// size in, the name length without NUL out; ERROR_NO_MORE_ITEMS past the end. A name
// buffer too small gives ERROR_MORE_DATA with name_size set to the buffer size needed.
LONG RegEnumKeyExA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* reserved,
                   char* class_name, DWORD* class_size, void* last_write_time);
LONG RegEnumValueA(HKEY key, DWORD index, char* name, DWORD* name_size, DWORD* reserved,
                   DWORD* type, BYTE* data, DWORD* data_size);
LONG RegQueryInfoKeyA(HKEY key, DWORD* sub_keys, DWORD* max_sub_key_len, DWORD* values,
                      DWORD* max_value_name_len, DWORD* max_value_len);

namespace ts {

// The Tessary home folder: $TESSARY_HOME, else $XDG_CONFIG_HOME/tessary, else ~/.config/tessary.
std::string tessary_home();

// The registry of the build tree whose module folder this is (<build>/bin beside
// <build>/CMakeCache.txt): <build>/home, where the build registers its modules; empty outside
// a build tree.
std::string build_tree_home();

// For programs: when TESSARY_HOME is unset and the program runs from a build tree, sets it to
// the build tree's registry.
void use_build_tree_home_by_default();

// Where machine-wide defaults are read on first run: $TESSARY_DEFAULTS, else "defaults" in the
// data folder (<prefix>/share/tessary/defaults once installed). Hive files there seed missing
// user hives.
std::string registry_defaults_dir();

// Last problem met while loading a hive (a damaged file: where it was kept aside and why);
// empty when none. Cleared by registry_reset().
std::string registry_last_problem();

// Forgets every loaded hive and open handle state; the next call reloads from disk.
// For tests and for a change of TESSARY_HOME.
void registry_reset();

// Counts the changes this process has seen to any hive: its own writes, a hive file found
// changed on disk when read, a reset. A value read from the registry may be kept while the
// count stays the same; unlike a read, asking costs no look at the files.
uint64_t registry_changes();

// Convenience readers over the calls above.
// The string value (REG_SZ) or `fallback` when the key or value is missing or not a string
// (or a name holds a NUL, which no key or value name can).
std::string reg_get_string(HKEY root, const std::string& key, const std::string& name,
                           const std::string& fallback = {});
// Writes a REG_SZ value, creating the key. True on success; false for names holding a NUL.
bool reg_set_string(HKEY root, const std::string& key, const std::string& name,
                    const std::string& value);

}  // namespace ts
