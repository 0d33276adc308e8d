// The pack's exported name objects, its table theXfn with its count, and registration.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "bessel/entries.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

namespace {

constexpr GUID kBesselPack = ts::make_guid("32617928-A553-46BB-A9C4-82DE56CDB3AF");

#define BESSEL_NAME TS_XFN_TEXT
#include "bessel/names.def"
#undef BESSEL_NAME

}  // namespace

#define BESSEL_NAME TS_XFN_NAME
#include "bessel/names.def"
#undef BESSEL_NAME

#define BESSEL_TEXT_Any_to_Any "anyval, anyval"
#define BESSEL_TEXT_Any_Any_to_Any "anyval, anyval, anyval"
#define BESSEL_ARITY_Any_to_Any 1
#define BESSEL_ARITY_Any_Any_to_Any 2
#define BESSEL_RECORD(name, signature, entry)                                          \
  {&val_##signature, nullptr, XFN_NO_FLAGS, &name, BESSEL_TEXT_##signature,            \
   TS_XFN_FIX(BESSEL_ARITY_##signature, entry), vdimless_sString},
sXfnFuncInfo theXfn[] = {
#include "table_rows.def"
};
#undef BESSEL_RECORD

TS_XFN_TABLE_COUNT(34)

TS_XFN_PACK_REGISTRATION(kBesselPack)
