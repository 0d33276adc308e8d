#include <cstdarg>
#include <cstdio>
#include <vector>

#include "locators/locator_helpers.h"

namespace {

struct ResourceString {
  int id;
  const char* text;
};

// The language resources of the locators.
constexpr ResourceString kStrings[] = {
    {26, "The file %s could not be found."},
    {61224, "Receiving "},
    {61225, "Sending "},
    {61239, "Redirected to "},
    {61243, "There is not enough memory to name this place."},
};

}  // namespace

const char* load_resource_string(int id) {
  for (const auto& s : kStrings)
    if (s.id == id) return s.text;
  return "";
}

std::string format_resource_string(int id, ...) {
  const char* format = load_resource_string(id);
  va_list args;
  va_start(args, id);
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string out;
  if (n > 0) {
    std::vector<char> buffer(static_cast<size_t>(n) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    out.assign(buffer.data(), static_cast<size_t>(n));
  }
  va_end(again);
  return out;
}
