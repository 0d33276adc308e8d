#include "plot3d/pages/number_text.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace plot3d::pages {

bool parse_number_text(std::string_view text, double& number) {
  size_t k = 0;
  while (k < text.size() && (text[k] == ' ' || text[k] == '\t')) ++k;
  const std::string rest(text.substr(k));
  static const locale_t c_locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
  char* end = nullptr;
  const double v = c_locale ? strtod_l(rest.c_str(), &end, c_locale) : std::strtod(rest.c_str(), &end);
  if (end == rest.c_str()) return false;
  if (v == 0.0 && (rest.empty() || rest[0] != '0')) return false;
  for (const char* p = end; *p; ++p) {
    if (*p != ' ' && *p != '\t') return false;
  }
  number = v;
  return true;
}

}  // namespace plot3d::pages
