#include "valuehelpers/template_chars.h"

#include "platform/c_locale.h"
#include "values/embedded.h"
#include "values/errors.h"

void set_number(sComplex* record, double re, double im) {
  record->type = Num;
  record->data.rp = canonical_outside_double(re);
  record->data.ip = canonical_outside_double(im);
}

aComplex* template_number(ItsAllocator* gc, double re, double im) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || z == nullptr) throw_gc_alloc_failure();
  set_number(z, re, im);
  return static_cast<aComplex*>(z);
}

bool scan_number_text(const char* text, double* value) {
  char* used = nullptr;
  const double d = ts::crt_strtod(text, &used);
  if (used == text || *used == 'e' || *used == 'E') return false;
  *value = d;
  return true;
}
