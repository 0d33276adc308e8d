// The solver pack's tables, the names and unit rules they point at, and registration.
//
// The records are filled by the module's static initialisers (the "-get_ERR" record takes
// the value model's "-StripUnit" string) into hidden storage exported under the protocol
// names, so that no other module's definition of the same names can take the writes.
#include <iterator>

#include "solver/solver_entries.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

namespace {

constexpr GUID kSolverPack = ts::make_guid("68BF1A6A-0DFF-11D3-BB2A-00104B38A2B5");

// Signatures of the variable-arity operators: any number of arguments (flags 1).
sFunctionInfo any_result{nullptr, nullptr, {Any, 0}, 1};
sFunctionInfo unit_result{nullptr, nullptr, {Unit, 0}, 1};

// Operator names count their terminating NUL; the rule "uvcall" has length 0.
#define SOLVER_NAMES(X)                         \
  X(name_DimsLikeSolve, "-DimsLikeSolve")         \
  X(name_Solve, "-Solve")                         \
  X(name_DimsLikeSolveHack, "-DimsLikeSolveHack") \
  X(name_get_ERR, "-get_ERR")
SOLVER_NAMES(TS_XFN_TEXT)
SOLVER_NAMES(TS_XFN_NAME)
#undef SOLVER_NAMES
char uvcall_text[] = "uvcall";
constinit aString rule_uvcall{{Str, {uvcall_text, 0}}};

}  // namespace

extern "C" {

#define SOLVER_FIX1(f) xfn_entry(static_cast<Anyval* (*)(XfnCallContext*, Anyval*)>(&f))
#define SOLVER_ROW(name, signature, entry, rule) {signature, nullptr, XFN_NO_FLAGS, name, nullptr, entry, rule},

#define SOLVER_CLASSIC_TABLE
__attribute__((visibility("hidden"))) sXfnFuncInfo solver_records[] = {
#include "solver_rows.def"
};
#undef SOLVER_CLASSIC_TABLE
__attribute__((visibility("hidden"))) sXfnFuncInfo solver_nu_records[] = {
#include "solver_rows.def"
};

#undef SOLVER_ROW
#undef SOLVER_FIX1
}  // extern "C"

TS_XFN_EXPORT_TABLE(solver_records, 4)
TS_XFN_EXPORT_NU_TABLE(solver_nu_records, 2)

TS_XFN_PACK_REGISTRATION(kSolverPack)
