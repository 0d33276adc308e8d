// The pack's exported static objects: function names, the TOL identifier and the implicit-
// argument lists. Everything but the head of ORIGINLIST is constant data, in place when the
// module is loaded; that head is the value model's ORIGIN identifier, stored at load.
#include "matrixlib/pack_table.h"
#include "values/identifier_tables.h"

namespace {

#define MATRIXLIB_NAME_TEXT(name) char name##_text[] = #name;
MATRIXLIB_NAMES(MATRIXLIB_NAME_TEXT)
#undef MATRIXLIB_NAME_TEXT

char TOL_text[] = "TOL";

}  // namespace

#define MATRIXLIB_NAME_OBJECT(name) \
  constinit aString string_##name{{Str, {name##_text, sizeof name##_text}}};
MATRIXLIB_NAMES(MATRIXLIB_NAME_OBJECT)
#undef MATRIXLIB_NAME_OBJECT

constinit aString string_TOL{{Str, {TOL_text, sizeof TOL_text}}};
constinit aIdentifier identifier_TOL{
    {Id, 0, &string_TOL, IDTYPE_UNBOUND, {nullptr}, nullptr, nullptr}};

// An address constant: emitted as initialised data.
#define MATRIXLIB_TOL_HEAD reinterpret_cast<sAnyval*>(&identifier_TOL)
sCons TOLLIST{MATRIXLIB_TOL_HEAD, nullptr};
sCons ORIGINLIST{reinterpret_cast<sAnyval*>(ORIGIN_sUnIdent), nullptr};
sCons BOTHLIST{MATRIXLIB_TOL_HEAD, &ORIGINLIST};
#undef MATRIXLIB_TOL_HEAD
