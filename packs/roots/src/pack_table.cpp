// The roots pack's table, its names, unit rules and TOL list, and registration.
#include <iterator>

#include "roots_internal.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

namespace {

constexpr GUID kRootsPack = ts::make_guid("68BF1A79-0DFF-11D3-BB2A-00104B38A2B5");

#define ROOTS_NAMES(X)                  \
  X(string_root, "root")                \
  X(string_root_bracketed, "root_bracketed") \
  X(string_polyroots, "polyroots")
ROOTS_NAMES(TS_XFN_TEXT)
// Unit rules: the root has the variable's units; a bracket's ends must agree.
TS_XFN_RULE(rule_root, " (-lambda (a b c) (-sequence ((a b) b)) ) ")
TS_XFN_RULE(rule_root_bracketed, " (-lambda (a b c d e) (-sequence ((a (-EqDims c d)) (-EqDims c d))) ) ")

}  // namespace

ROOTS_NAMES(TS_XFN_VISIBLE_NAME)
#undef ROOTS_NAMES

extern "C" {

// The implicit TOL argument: the value model's TOL identifier, stored at load.
__attribute__((visibility("hidden"))) sCons roots_tol_list = {reinterpret_cast<sAnyval*>(TOL_sUnIdent), nullptr};

#define ROOTS_FIX2(f) xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*, Anyval*)>(&f))
#define ROOTS_ROW(name, signature, flags, mask, entry, rule) \
  {signature, nullptr, flags, name, mask, entry, rule},
__attribute__((visibility("hidden"))) sXfnFuncInfo roots_records[] = {
#include "roots_rows.def"
};
#undef ROOTS_ROW
#undef ROOTS_FIX2
}  // extern "C"

extern sCons TOLLIST __attribute__((alias("roots_tol_list")));
TS_XFN_EXPORT_TABLE(roots_records, 3)

TS_XFN_PACK_REGISTRATION(kRootsPack)
