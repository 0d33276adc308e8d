// The pack's exported name objects, its table theXfn with its count, and registration.
// Everything is constant data in place when the module is loaded.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

#include "specialfns/entries.h"
#include "specialfns/pack_table.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

namespace {

constexpr GUID kSpecialfnsPack = ts::make_guid("68BF1A7B-0DFF-11D3-BB2A-00104B38A2B5");

SPECIALFNS_NAMES(TS_XFN_TEXT)

}  // namespace

SPECIALFNS_NAMES(TS_XFN_NAME)

#define SPECIALFNS_ROW TS_XFN_PLAIN_ROW
sXfnFuncInfo theXfn[] = {
#include "specialfns/specialfns_rows.def"
};
#undef SPECIALFNS_ROW

TS_XFN_TABLE_COUNT(9)

TS_XFN_PACK_REGISTRATION(kSpecialfnsPack)
