// The pack's exported tables, its implicit-argument list and its registration.
//
// Each table is one list of rows (xfn/xfn_rows.def, xfn/xfn_nu_rows.def). The records are
// filled by the module's static initialisers, before the function manager can read an export;
// the shared name objects and signatures of the value model are read then, and nothing changes
// afterwards.
#include "xfn/xfn_table.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"
#include "xfn/absolute.h"
#include "valueops/arithmetic.h"
#include "xfn/array_refs.h"
#include "xfn/combinatorics.h"
#include "valueops/comparisons.h"
#include "xfn/components.h"
#include "valueops/constructors.h"
#include "xfn/determinant.h"
#include "valueops/engine_support.h"
#include "valueops/equality.h"
#include "xfn/erf.h"
#include "valueops/exp_log.h"
#include "xfn/factorial.h"
#include "xfn/inverse_trig.h"
#include "valueops/list_access.h"
#include "xfn/logical.h"
#include "xfn/lists.h"
#include "xfn/mapping.h"
#include "xfn/normal.h"
#include "valueops/parse_anyval.h"
#include "valueops/powers.h"
#include "valueops/replacer.h"
#include "xfn/rounding.h"
#include "xfn/statistics.h"
#include "xfn/strings.h"
#include "xfn/summation.h"
#include "xfn/trig.h"
#include "xfn/united_values.h"
#include "valueops/units.h"

namespace {

constexpr GUID kXfnPack = ts::make_guid("68BF1A5C-0DFF-11D3-BB2A-00104B38A2B5");

}  // namespace

// The records are written by this module's static initialisers. They are written into hidden
// storage and exported under their protocol names as aliases of it, so that no other
// module's definition of the same name (every pack exports `theXfn`) can take the writes.
// Read them through the module handle (GetProcAddress), as the function manager does.
extern "C" {
__attribute__((visibility("hidden")))
sCons xfn_origin_list = {reinterpret_cast<sAnyval*>(ORIGIN_sUnIdent), nullptr};

#define XFN_ORIGIN &xfn_origin_list

__attribute__((visibility("hidden"))) sXfnFuncInfo xfn_records[] = {
#include "xfn/xfn_rows.def"
};
__attribute__((visibility("hidden"))) sXfnFuncInfo xfn_nu_records[] = {
#include "xfn/xfn_nu_rows.def"
};

#undef XFN_ORIGIN
}  // extern "C"

extern sCons ORIGINLIST __attribute__((alias("xfn_origin_list")));
TS_XFN_EXPORT_TABLE(xfn_records, 156)
TS_XFN_EXPORT_NU_TABLE(xfn_nu_records, 49)

TS_XFN_PACK_REGISTRATION(kXfnPack)
