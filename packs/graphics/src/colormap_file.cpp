// Colormap files: parsing, encoding, the control's folder and the names of colormaps.
#include "graphics/colormap_file.h"

#include <cmath>
#include <cstring>

#include "platform/module.h"
#include "platform/registry.h"
#include "platform/windows_path.h"

namespace {

constexpr char kHeader[] = "Orvantis Colormap";
constexpr size_t kHeaderLength = sizeof kHeader - 1;
constexpr const char* kControlKey = "CLSID\\{273E49A5-02DE-11D1-9AE9-0000C008720B}\\InprocServer32";

uint32_t read_u32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
void write_u32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}

bool has_folder(const std::string& name) {
  return name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
         ts::windows_path_has_drive(name);
}

// True when the last component has an extension.
bool has_extension(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const size_t dot = path.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

std::string posix_form(const std::string& path) {
  if (path.find('\\') != std::string::npos || ts::windows_path_has_drive(path)) return ts::windows_to_posix_path(path);
  return path;
}

}  // namespace

ColormapContents parse_colormap(const uint8_t* data, size_t size) {
  ColormapContents c;
  if (size < 1 + kHeaderLength || data[0] != kHeaderLength || std::memcmp(data + 1, kHeader, kHeaderLength) != 0) {
    c.status = ColormapStatus::bad_header;
    return c;
  }
  size_t at = 1 + kHeaderLength;
  if (size - at < 4) {
    c.status = ColormapStatus::short_file;
    return c;
  }
  const auto n = static_cast<int32_t>(read_u32(data + at));
  at += 4;
  if (n < 0) {
    c.status = ColormapStatus::bad_count;
    return c;
  }
  if ((size - at) / 4 < static_cast<size_t>(n)) {
    c.status = ColormapStatus::short_file;
    return c;
  }
  c.colors.reserve(static_cast<size_t>(n));
  for (int32_t k = 0; k < n; ++k, at += 4) c.colors.push_back(read_u32(data + at));
  return c;
}

std::vector<uint8_t> encode_colormap(const std::vector<uint32_t>& colors) {
  std::vector<uint8_t> out(1 + kHeaderLength + 4 + 4 * colors.size());
  out[0] = static_cast<uint8_t>(kHeaderLength);
  std::memcpy(out.data() + 1, kHeader, kHeaderLength);
  uint8_t* p = out.data() + 1 + kHeaderLength;
  write_u32(p, static_cast<uint32_t>(colors.size()));
  for (uint32_t c : colors) write_u32(p += 4, c & 0x00FFFFFFu);
  return out;
}

uint32_t colormap_component(double x) {
  if (!(x >= 0)) return 0;
  if (x > 255) return 255;
  return static_cast<uint32_t>(x);
}

std::optional<std::string> plot_control_folder() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kControlKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char value[261] = {};
  DWORD size = sizeof value - 1;
  DWORD type = 0;
  const LONG r = RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (r != ERROR_SUCCESS || size == 0) return std::nullopt;
  std::string module = posix_form(std::string(value, strnlen(value, size)));
  // An installed registry names its modules by their bare names, which lie in the module folder.
  if (module.find('/') == std::string::npos) {
    if (std::string found = ts::resolve_module_path(module); !found.empty()) module = std::move(found);
  }
  const size_t slash = module.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : module.substr(0, slash + 1);
}

std::string colormap_path(const std::string& control_folder, const std::string& name) {
  if (has_folder(name)) return posix_form(has_extension(name) ? name : name + ".cmp");
  return control_folder + "cmaps/" + name + ".cmp";
}
