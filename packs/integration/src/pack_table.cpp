// The pack's two tables, its exported name strings and its registration.
//
// The operator's records name the value model's shared "SmartInteg" string, which is read
// when this module's static initialisers run; so the tables are written into hidden storage
// then and exported under their protocol names as aliases of it (no other module's `theXfn`
// can take the writes).
#include <iterator>

#include "integration/entries.h"
#include "integration/pack_table.h"
#include "values/identifier_tables.h"
#include "values/signatures.h"

namespace {

constexpr GUID kIntegrationPack = ts::make_guid("68BF1A6F-0DFF-11D3-BB2A-00104B38A2B5");

// Unit rules: X(name, text). The calling-form keywords count the NUL in their length, the
// rule expressions do not.
#define INTEGRATION_KEYWORD_RULES(X)          \
  X(typed_uv_to_unit, "typed_uv_to_unit")     \
  X(typed_uvcall, "typed_uvcall")
#define INTEGRATION_RULE_TEXTS(X)                                                                \
  X(integral, " (-lambda (a b c d e f g) (-DimsLikeMult (-EqDims b c) (a (-EqDims b c) ) ) ) ") \
  X(integral_nu,                                                                                 \
    "unit_uv_to_unit(-lambda (f a b w x y z)    (-DimsLikeIntegration (-LambdaUnitOf f) a b))")

#define INTEGRATION_KEYWORD_RULE(name, text) \
  TS_XFN_TEXT(rule_##name, text) TS_XFN_NAME(rule_##name, text)
INTEGRATION_KEYWORD_RULES(INTEGRATION_KEYWORD_RULE)
#undef INTEGRATION_KEYWORD_RULE

#define INTEGRATION_RULE_TEXT(name, text) TS_XFN_RULE(rule_##name, text)
INTEGRATION_RULE_TEXTS(INTEGRATION_RULE_TEXT)
#undef INTEGRATION_RULE_TEXT

INTEGRATION_NAMES(TS_XFN_TEXT)

}  // namespace

#define INTEGRATION_NAME_OBJECT(object, text) \
  constinit aString string_##object TS_XFN_NAME_STRING(object##_text);
INTEGRATION_NAMES(INTEGRATION_NAME_OBJECT)
#undef INTEGRATION_NAME_OBJECT

extern "C" {
#define INTEGRATION_ROW(name, signature, entry, unit) \
  {&val_##signature, nullptr, XFN_NO_FLAGS, name, nullptr, reinterpret_cast<XfnEntryPoint>(&entry), unit},

__attribute__((visibility("hidden"))) sXfnFuncInfo integration_records[] = {
#include "integration_rows.def"
};
__attribute__((visibility("hidden"))) sXfnFuncInfo integration_nu_records[] = {
#include "integration_nu_rows.def"
};
#undef INTEGRATION_ROW
}  // extern "C"

TS_XFN_EXPORT_TABLE(integration_records, 1)
TS_XFN_EXPORT_NU_TABLE(integration_nu_records, 3)

TS_XFN_PACK_REGISTRATION(kIntegrationPack)
