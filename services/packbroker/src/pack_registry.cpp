// Enumeration of the registered packs with the function manager's filters.
#include "pack_registry.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "platform/registry.h"

namespace packbroker {
namespace {

// Retired packs that are never loaded, whatever their registration says.
constexpr std::array<std::string_view, 15> kExcludedPacks = {
    "{9AA536F4-0FB1-11d2-A686-C4704F000000}", "{F71C21D1-0FBC-11d2-A687-BE2B0B000000}",
    "{71E699D0-C67F-11d2-8E42-00104B38A29A}", "{7DC0CE04-0F93-11d2-A685-82814F000000}",
    "{0975A4B2-0FB0-11d2-A686-C4704F000000}", "{F71C21D8-0FBC-11d2-A687-BE2B0B000000}",
    "{9AA536F7-0FB1-11d2-A686-C4704F000000}", "{F71C21D9-0FBC-11d2-A687-BE2B0B000000}",
    "{F71C21D3-0FBC-11d2-A687-BE2B0B000000}", "{9AA536F6-0FB1-11d2-A686-C4704F000000}",
    "{F71C21D2-0FBC-11d2-A687-BE2B0B000000}", "{F71C21D4-0FBC-11d2-A687-BE2B0B000000}",
    "{F71C21D5-0FBC-11d2-A687-BE2B0B000000}", "{F71C21D6-0FBC-11d2-A687-BE2B0B000000}",
    "{9AA536F5-0FB1-11d2-A686-C4704F000000}",
};

struct KeyCloser {
  HKEY key;
  ~KeyCloser() { RegCloseKey(key); }
};

}  // namespace

bool reads_as_class_id(const char* name) {
  unsigned f[11];
  return std::sscanf(name, "{%08X-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}", &f[0], &f[1],
                     &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8], &f[9], &f[10]) == 11;
}

bool is_excluded_pack(std::string_view name) {
  for (std::string_view excluded : kExcludedPacks)
    if (name == excluded) return true;
  return false;
}

bool names_old_loader(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
  if (const auto dot = file.rfind('.'); dot != std::string_view::npos) file = file.substr(0, dot);
  return file.find("oldxfn") != std::string_view::npos;
}

std::vector<std::string> registered_pack_paths(const char* key_name) {
  std::vector<std::string> paths;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key_name, 0, KEY_READ, &key) != ERROR_SUCCESS) return paths;
  const KeyCloser closer{key};

  DWORD longest_name = 0, longest_data = 0;
  if (RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &longest_name, &longest_data) !=
      ERROR_SUCCESS)
    return paths;
  std::vector<char> name(longest_name + 1);
  std::vector<BYTE> data(longest_data + 1);
  for (DWORD index = 0;; ++index) {
    DWORD name_size = static_cast<DWORD>(name.size());
    DWORD data_size = static_cast<DWORD>(data.size());
    DWORD type = REG_NONE;
    if (RegEnumValueA(key, index, name.data(), &name_size, nullptr, &type, data.data(),
                      &data_size) != ERROR_SUCCESS)
      break;
    if (type != REG_SZ || !reads_as_class_id(name.data()) || is_excluded_pack(name.data()))
      continue;
    // The stored text may lack its NUL; it ends at the first NUL or at the data's end.
    const auto* text = reinterpret_cast<const char*>(data.data());
    std::string path(text, ::strnlen(text, data_size));
    if (names_old_loader(path)) continue;
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace packbroker
