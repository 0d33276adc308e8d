// The pack's exported name objects, its table theXfn with its count, and registration.
#include <cstdint>
#include <iterator>

#include "polynomials/polynomials.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#define POLYNOMIALS_NAMES(X) \
  X(string_Tcheb, "Tcheb")   \
  X(string_Ucheb, "Ucheb")   \
  X(string_Her, "Her")       \
  X(string_Jac, "Jac")       \
  X(string_Lag, "Lag")       \
  X(string_Leg, "Leg")

namespace {

constexpr GUID kPolynomialsPack = ts::make_guid("68BF1A77-0DFF-11D3-BB2A-00104B38A2B5");

POLYNOMIALS_NAMES(TS_XFN_TEXT)

}  // namespace

POLYNOMIALS_NAMES(TS_XFN_VISIBLE_NAME)

#define POLYNOMIALS_ROW TS_XFN_PLAIN_ROW
sXfnFuncInfo theXfn[] = {
#include "polynomials/polynomials_rows.def"
};
#undef POLYNOMIALS_ROW

TS_XFN_TABLE_COUNT(6)

TS_XFN_PACK_REGISTRATION(kPolynomialsPack)
