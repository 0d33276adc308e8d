// The roots pack's table, its names, unit rules and TOL list, and registration.
#include <iterator>

#include "roots_internal.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

namespace {

constexpr GUID kRootsPack = ts::make_guid("68BF1A79-0DFF-11D3-BB2A-00104B38A2B5");

char root_text[] = "root";
char root_bracketed_text[] = "root_bracketed";
char polyroots_text[] = "polyroots";
// Unit rules: the root has the variable's units; a bracket's ends must agree.
char rule_root_text[] = " (-lambda (a b c) b ) ";
char rule_root_bracketed_text[] = " (-lambda (a b c d e) (-EqDims c d) ) ";

constinit aString rule_root{{Str, {rule_root_text, sizeof rule_root_text - 1}}};
constinit aString rule_root_bracketed{{Str, {rule_root_bracketed_text, sizeof rule_root_bracketed_text - 1}}};

}  // namespace

// Names count their terminating NUL.
TS_XFN_PACK_VISIBLE constinit aString string_root{{Str, {root_text, sizeof root_text}}};
TS_XFN_PACK_VISIBLE constinit aString string_root_bracketed{
    {Str, {root_bracketed_text, sizeof root_bracketed_text}}};
TS_XFN_PACK_VISIBLE constinit aString string_polyroots{{Str, {polyroots_text, sizeof polyroots_text}}};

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
TS_XFN_EXPORT_TABLE(roots_records)
static_assert(std::size(roots_records) == 3, "the roots pack has 3 records");

TS_XFN_PACK_REGISTRATION(kRootsPack)
