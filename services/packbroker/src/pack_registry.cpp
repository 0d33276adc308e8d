// Enumeration of the registered packs with the function manager's filters.
#include "pack_registry.h"

#include <array>
#include <charconv>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "platform/module.h"
#include "platform/registry.h"
#include "values/pack_name_table.h"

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

// The NUL-separated strings of REG_MULTI_SZ data (the empty string that ends the list and
// anything after it left out).
std::vector<std::string> multi_strings(const std::vector<char>& data) {
  std::vector<std::string> out;
  for (size_t at = 0; at < data.size();) {
    const char* begin = data.data() + at;
    const size_t length = ::strnlen(begin, data.size() - at);
    if (length == 0) break;
    out.emplace_back(begin, length);
    at += length + 1;
  }
  return out;
}

}  // namespace

std::optional<PackNames> registered_pack_names(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, ts::kPackNameTableKey, 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return std::nullopt;
  const KeyCloser closer{key};
  DWORD type = REG_NONE, size = 0;
  if (RegQueryValueExA(key, path.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_MULTI_SZ)
    return std::nullopt;
  std::vector<char> data(size);
  if (RegQueryValueExA(key, path.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS ||
      size > data.size())
    return std::nullopt;
  data.resize(size);
  std::vector<std::string> strings = multi_strings(data);
  if (strings.size() < 2 || strings[0].empty()) return std::nullopt;
  PackNames table;
  // An installed registry names a pack by its module's bare name, a file of the module folder.
  const std::string file = path.find('/') == std::string::npos ? ts::resolve_module_path(path) : path;
  table.current = !file.empty() && strings[0] == ts::module_stamp(file);
  const auto [end, error] = std::from_chars(strings[1].data(), strings[1].data() + strings[1].size(),
                                            table.classic_count);
  if (error != std::errc{} || end != strings[1].data() + strings[1].size() ||
      table.classic_count <= 0)
    return std::nullopt;
  table.names.assign(std::make_move_iterator(strings.begin() + 2),
                     std::make_move_iterator(strings.end()));
  return table;
}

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
