#include "valuetemplates/template_chars.h"

#include "platform/c_locale.h"
#include "values/embedded.h"
#include "values/errors.h"

bool scan_number_text(const char* text, double* value) {
  char* used = nullptr;
  const double d = ts::crt_strtod(text, &used);
  if (used == text || *used == 'e' || *used == 'E') return false;
  *value = d;
  return true;
}
