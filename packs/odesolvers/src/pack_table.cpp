// The pack table theXfn with its count, the exported names, TOL and TOLLIST, the unit rules
// and the registration. Every field is an address or a number known when linking: the table is
// initialised data, complete when the module is loaded.
#include <iterator>

#include "odesolvers/entries.h"
#include "odesolvers/pack_table.h"
#include "values/signatures.h"

namespace {

constexpr GUID kOdesolversPack = ts::make_guid("68BF1A5D-0DFF-11D3-BB2A-00104B38A2B5");

#define ODESOLVERS_NAME_TEXT(name) TS_XFN_TEXT(name, #name)
ODESOLVERS_NAMES(ODESOLVERS_NAME_TEXT)
#undef ODESOLVERS_NAME_TEXT

// The internal operators' names (a leading minus), private to the module.
#define ODESOLVERS_PRIVATE_NAMES(X)  \
  X(radau_dae, "-radau")             \
  X(pdesolve, "-pdesolve")           \
  X(pdeinterp, "-pdeinterp")         \
  X(numol_help1, "-numol_help1")     \
  X(numol_help2, "-numol_help2")
#define ODESOLVERS_PRIVATE_NAME(object, text) \
  TS_XFN_TEXT(name_##object, text) TS_XFN_NAME(name_##object, text)
ODESOLVERS_PRIVATE_NAMES(ODESOLVERS_PRIVATE_NAME)
#undef ODESOLVERS_PRIVATE_NAME

// Unit rules: their lengths do not count the NUL. The final-value forms leave the function
// argument (lbd) out of the dimension check, and so does rkadapt (lbd1).
#define ODESOLVERS_RULES(X)                                                       \
  X(VDimless, "-VDimless")                                                        \
  X(final_value, " (%lambda (v n1 n2 i lbd) (-VDimless v n1 n2 i) )")             \
  X(path, " (%lambda (v n1 n2 a lbd1 k s) (-VDimless v n1 n2 a k s)) ")
#define ODESOLVERS_RULE(name, text) TS_XFN_RULE(rule_##name, text)
ODESOLVERS_RULES(ODESOLVERS_RULE)
#undef ODESOLVERS_RULE

}  // namespace

#define ODESOLVERS_NAME_OBJECT(name) constinit aString string_##name TS_XFN_NAME_STRING(name##_text);
ODESOLVERS_NAMES(ODESOLVERS_NAME_OBJECT)
#undef ODESOLVERS_NAME_OBJECT

TS_XFN_TOL_IDENTIFIER

// The entry address is cast in place, so that every record is emitted as initialised data.
#define ODESOLVERS_ROW(name, signature, hidden, text, entry, unit)                              \
  {&signature, hidden, XFN_WHOLE_ARRAYS, name, text, reinterpret_cast<XfnEntryPoint>(&entry), unit},
sXfnFuncInfo theXfn[] = {
#include "odesolvers_rows.def"
};
#undef ODESOLVERS_ROW

TS_XFN_TABLE_COUNT(21)

TS_XFN_PACK_REGISTRATION(kOdesolversPack)
