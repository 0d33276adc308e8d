// The pack's exported tables, its implicit-argument list, its own signatures and its
// registration.
//
// Each table is one list of rows (cengxfn_rows.def, cengxfn_nu_rows.def). The records are
// filled by the module's static initialisers, before the function manager can read an export;
// the shared name objects of the value model are read then, and nothing changes afterwards.
#include <cstddef>
#include <iterator>
#include <utility>

#include "cengxfn/compile.h"
#include "cengxfn/data_files.h"
#include "cengxfn/pack_table.h"
#include "cengxfn/symbolic.h"
#include "cengxfn/units.h"
#include "entries.h"
#include "own_functions.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"
#include "valueops/constructors.h"

namespace {

constexpr GUID kCengxfnPack = ts::make_guid("68BF1A66-0DFF-11D3-BB2A-00104B38A2B5");

using CompileEntry = Anyval* (*)(XfnCallContext*, GlobalList*, Anyval*);

// The pack's own signatures: compilation (GlobList, Any) and notification (Component, Num, Any).
constinit stsType compile_types[] = {{GlobList, 0}, {Any, 0}};
constinit sTypelist compile_typelist = {2, compile_types};
constinit sFunctionInfo compile_signature = {nullptr, &compile_typelist, {Any, 0}, 0};
constinit stsType notification_types[] = {{Component, 0}, {Num, 0}, {Any, 0}};
constinit sTypelist notification_typelist = {3, notification_types};
constinit sFunctionInfo notification_signature = {nullptr, &notification_typelist, {Any, 0}, 0};

CENGXFN_PACK_STRINGS(TS_XFN_TEXT)

}  // namespace

CENGXFN_PACK_STRINGS(TS_XFN_NAME)

using namespace cengxfn;

// The records are written by this module's static initialisers into hidden storage and
// exported under their protocol names as aliases of it, so that no other module's definition
// of the same name (every pack exports `theXfn`) can take the writes.
extern "C" {
__attribute__((visibility("hidden"))) sCons cengxfn_cwd_list = {
    reinterpret_cast<sAnyval*>(CWD_sUnIdent), nullptr};

#define CWDLIST cengxfn_cwd_list
#define COMPILE(f) xfn_typed_entry<static_cast<CompileEntry>(&f)>()

__attribute__((visibility("hidden"))) sXfnFuncInfo cengxfn_records[] = {
#include "cengxfn_rows.def"
};
__attribute__((visibility("hidden"))) sXfnFuncInfo cengxfn_nu_records[] = {
#include "cengxfn_nu_rows.def"
};

#undef COMPILE
#undef CWDLIST
}  // extern "C"

extern sCons CWDLIST __attribute__((alias("cengxfn_cwd_list")));
TS_XFN_EXPORT_TABLE(cengxfn_records, 51)
TS_XFN_EXPORT_NU_TABLE(cengxfn_nu_records, 19)

TS_XFN_PACK_REGISTRATION(kCengxfnPack)

namespace cengxfn {

Anyval* own_function(ItsAllocator* gc, int row) {
  return value_of(aFunction::mk(gc, cengxfn_records[row], nullptr));
}

}  // namespace cengxfn
