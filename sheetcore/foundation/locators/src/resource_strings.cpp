#include <cstdarg>

#include "locators/locator_helpers.h"
#include "platform/crt_format.h"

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
  va_list args;
  va_start(args, id);
  std::string out = ts::crt_vformat(load_resource_string(id), args);
  va_end(args);
  return out;
}
