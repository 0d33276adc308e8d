// The pack's exported static objects: function names, the TOL identifier and the implicit-
// argument lists. Everything but the head of ORIGINLIST is constant data, in place when the
// module is loaded; that head is the value model's ORIGIN identifier, stored at load.
#include "matrixlib/pack_table.h"
#include "values/identifier_tables.h"

namespace {

#define MATRIXLIB_NAME_TEXT(name) TS_XFN_TEXT(name, #name)
MATRIXLIB_NAMES(MATRIXLIB_NAME_TEXT)
#undef MATRIXLIB_NAME_TEXT

}  // namespace

#define MATRIXLIB_NAME_OBJECT(name) constinit aString string_##name TS_XFN_NAME_STRING(name##_text);
MATRIXLIB_NAMES(MATRIXLIB_NAME_OBJECT)
#undef MATRIXLIB_NAME_OBJECT

TS_XFN_TOL_IDENTIFIER
// Address constants: emitted as initialised data.
sCons ORIGINLIST{reinterpret_cast<sAnyval*>(ORIGIN_sUnIdent), nullptr};
sCons BOTHLIST{reinterpret_cast<sAnyval*>(&identifier_TOL), &ORIGINLIST};
