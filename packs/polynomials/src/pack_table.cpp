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

#define POLYNOMIALS_NAME_TEXT(object, text) char object##_text[] = text;
POLYNOMIALS_NAMES(POLYNOMIALS_NAME_TEXT)
#undef POLYNOMIALS_NAME_TEXT

}  // namespace

// The length word counts the terminating NUL.
#define POLYNOMIALS_NAME_OBJECT(object, text)                                                  \
  TS_XFN_PACK_VISIBLE constinit aString object{                                               \
      {Str, {object##_text, static_cast<int32_t>(sizeof object##_text)}}};
POLYNOMIALS_NAMES(POLYNOMIALS_NAME_OBJECT)
#undef POLYNOMIALS_NAME_OBJECT

#define POLYNOMIALS_ROW(name, signature, entry, text) \
  {&val_##signature, nullptr, XFN_NO_FLAGS, &name, text, entry, vdimless_sString},
sXfnFuncInfo theXfn[] = {
#include "polynomials_rows.def"
};
#undef POLYNOMIALS_ROW

const uint32_t numFuncs = std::size(theXfn);
static_assert(std::size(theXfn) == 6, "the polynomials pack has 6 records");

TS_XFN_PACK_REGISTRATION(kPolynomialsPack)
