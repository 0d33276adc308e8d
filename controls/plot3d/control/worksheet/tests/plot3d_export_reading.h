// Reading a worksheet 3-D plot back from its exports in tests: the export command switched on,
// the points of a VRML 1.0 file.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace plot3d_testing {

using Point = std::array<double, 3>;  // as the plot keeps it: (y, z, x)

// Turns on the plot menu's Export command ("ShowExportMenu") for the current user.
inline bool show_export_command() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\3-D Plot", 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return false;
  const uint32_t on = 1;
  const LONG status = RegSetValueExA(key, "ShowExportMenu", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&on), sizeof on);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

// The points of every Coordinate3 block of a VRML 1.0 file, in file order.
inline std::vector<Point> vrml_points(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<Point> points;
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.find("point[") != std::string::npos) {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.find(']') != std::string::npos) {
      inside = false;
      continue;
    }
    std::replace(line.begin(), line.end(), ',', ' ');
    std::istringstream fields(line);
    Point p{};
    if (fields >> p[0] >> p[1] >> p[2]) points.push_back(p);
  }
  return points;
}

}  // namespace plot3d_testing
