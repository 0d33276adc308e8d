#include "options.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>

namespace xfncall {
namespace {

struct Setting {
  const char* option;
  double EngineSettings::*field;
  double low, high;
  bool whole;
  const char* range;
};

constexpr Setting kSettings[] = {
    {"--tol", &EngineSettings::tol, 0, 1, false, "a number from 0 to 1"},
    {"--ctol", &EngineSettings::ctol, 0, 1, false, "a number from 0 to 1"},
    {"--origin", &EngineSettings::origin, -16000000, 16000000, true,
     "a whole number from -16000000 to 16000000"},
};

// The number when the whole text is one in the setting's range (NaN never is).
bool read_setting(const Setting& setting, const char* text, double& out) {
  const char* end = text + std::strlen(text);
  double value = 0;
  const auto [stop, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || stop != end || *text == '\0') return false;
  if (!(value >= setting.low && value <= setting.high)) return false;
  if (setting.whole && value != std::trunc(value)) return false;
  out = value;
  return true;
}

}  // namespace

Options read_options(int argc, const char* const* argv, const EngineSettings& defaults) {
  Options options;
  options.settings = defaults;
  int i = 1;
  for (; i < argc && std::string_view(argv[i]).starts_with("--"); ++i) {
    const std::string_view option = argv[i];
    if (option == "--list") {
      options.list = true;
      continue;
    }
    if (option == "--keys") {
      options.keys = true;
      continue;
    }
    const Setting* setting = nullptr;
    for (const Setting& s : kSettings)
      if (option == s.option) setting = &s;
    if (!setting || i + 1 >= argc) {
      options.problem = setting ? std::string(option) + " needs a value"
                                : "unknown option " + std::string(option);
      options.usage = true;
      return options;
    }
    const char* text = argv[++i];
    if (!read_setting(*setting, text, options.settings.*setting->field)) {
      options.problem = std::string(option) + " takes " + setting->range + ", not " + text;
      return options;
    }
  }
  options.next = i;
  return options;
}

}  // namespace xfncall
