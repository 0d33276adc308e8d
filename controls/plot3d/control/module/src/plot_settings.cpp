#include "plot_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/registry.h"

namespace plot3d {
namespace plot_text_settings {

constexpr size_t kMaxTextChars = 10;

// The text value, written as `fallback` when missing; none when it is of another type.
std::optional<std::string> read_text(const char* name, const char* fallback) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kPlotSettingsKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  char buffer[64] = {};
  DWORD type = 0, size = sizeof buffer - 1;
  const LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
  std::optional<std::string> text;
  if (status == ERROR_FILE_NOT_FOUND) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(fallback),
                   static_cast<DWORD>(std::char_traits<char>::length(fallback) + 1));
    text = fallback;
  } else if (status == ERROR_SUCCESS && type == REG_SZ) {
    text = std::string(buffer, std::min<size_t>(std::char_traits<char>::length(buffer), kMaxTextChars));
  }
  RegCloseKey(key);
  return text;
}

// The number at the start of `text` after blanks (C locale); none without one.
template <class T>
std::optional<T> leading_number(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end && (*p == ' ' || *p == '\t')) ++p;
  if (p < end && *p == '+') ++p;
  T value{};
  const auto [rest, ec] = std::from_chars(p, end, value);
  if (ec != std::errc() || rest == p) return std::nullopt;
  return value;
}

}  // namespace plot_text_settings

PlotTextSettings read_plot_text_settings() {
  using namespace plot_text_settings;
  PlotTextSettings s;
  if (const auto text = read_text("Font3DWeight", "400")) {
    if (const auto weight = leading_number<int>(*text); weight && *weight >= 1 && *weight <= 1000) s.weight = *weight;
  }
  if (const auto text = read_text("Font3DScale", "2.00")) {
    if (const auto scale = leading_number<double>(*text); scale && std::isfinite(*scale) && *scale > 0 && *scale <= 100)
      s.scale = *scale;
  }
  return s;
}

std::optional<uint32_t> read_plot_setting(const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kPlotSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  uint32_t value = 0;
  DWORD type = 0, size = sizeof value;
  const LONG status = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS || type != REG_DWORD || size != sizeof value) return std::nullopt;
  return value;
}

bool write_plot_setting(const char* name, uint32_t value) {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kPlotSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  const LONG status = RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
  RegCloseKey(key);
  return status == ERROR_SUCCESS;
}

}  // namespace plot3d
