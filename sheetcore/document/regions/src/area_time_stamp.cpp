#include "sheetcore/area_time_stamp.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace {

std::locale user_locale() {
  try {
    return std::locale("");
  } catch (const std::runtime_error&) {
    return std::locale::classic();
  }
}

std::string format_local(std::time_t when, const char* pattern, const std::locale& loc) {
  std::tm parts{};
  if (localtime_r(&when, &parts) == nullptr) return {};
  std::ostringstream out;
  out.imbue(loc);
  out << std::put_time(&parts, pattern);
  std::string text = out.str();
  if (text.size() > 127) text.resize(127);
  return text;
}

}  // namespace

std::string area_lock_stamp(std::time_t when) {
  return format_local(when, "%a %b %d %X %Y", user_locale());
}

std::string collapse_bar_stamp(std::time_t when) {
  return format_local(when, "%a %b %e %H:%M:%S %Y", std::locale::classic());
}
