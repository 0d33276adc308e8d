// The shared identifier tables, generated from TS_IDENTIFIER_TABLE. The records are
// constant-initialised: lengths (strlen + 1), names and unbound bindings are in place when
// the library is loaded, before any client code runs.
#include "values/identifier_tables.h"

namespace {

// Each key gets its own text array, so keys with equal texts stay distinct objects.
#define TS_IDENTIFIER_RECORDS(key, text)                             \
  char key##_text[] = text;                                          \
  constinit aString key##_string{{Str, {key##_text, sizeof(text)}}}; \
  constinit aIdentifier key##_identifier{                            \
      {Id, 0, &key##_string, IDTYPE_UNBOUND, {nullptr}, nullptr, nullptr}};
TS_IDENTIFIER_TABLE(TS_IDENTIFIER_RECORDS)
#undef TS_IDENTIFIER_RECORDS

}  // namespace

#define TS_IDENTIFIER_EXPORTS(key, text)       \
  const char* const key##_STRING = key##_text; \
  aString* key##_sString = &key##_string;      \
  aIdentifier* key##_sUnIdent = &key##_identifier;
TS_IDENTIFIER_TABLE(TS_IDENTIFIER_EXPORTS)
#undef TS_IDENTIFIER_EXPORTS

double array_origin = 0.0;

void set_origin(double origin) { array_origin = origin; }
