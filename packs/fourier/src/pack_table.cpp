// The pack's two tables, their name and rule strings, and registration.
//
// The records name the value model's shared operator and rule strings, which are read when
// this module's static initialisers run; so the tables are written into hidden storage then
// and exported under their protocol names as aliases of it.
#include <cstdint>
#include <iterator>

#include "fourier/fourier.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

#define FOURIER_NAMES(X)                           \
  X(wave, "wave")                                  \
  X(iwave, "iwave")                                \
  X(fft, "fft")                                    \
  X(ifft, "ifft")                                  \
  X(FFT, "FFT")                                    \
  X(IFFT, "IFFT")                                  \
  X(cfft, "cfft")                                  \
  X(icfft, "icfft")                                \
  X(CFFT, "CFFT")                                  \
  X(ICFFT, "ICFFT")                                \
  X(cpMatrix, "cpMatrix")                          \
  X(IDimsLikeDeriv, "-DimsLikeDeriv")              \
  X(NthDerivative, "NthDerivative")                \
  X(IDimsLikeNDeriv, "-DimsLikeNDeriv")

// Rules that are expressions do not count a NUL; the special-case marker does, like a name.
#define FOURIER_RULE_TEXTS(X)                                                          \
  X(derivative_nu, "unit_uv_to_unit(-lambda (f x)      (-DimsLikeDiv (-ExtractUnit (f x)) (-ExtractUnit x)))") \
  X(nth_derivative_nu,                                                                 \
    "unit_uv_to_unit(-lambda (f n x)      (-DimsLikeDiv (-ExtractUnit (f x))"          \
    "                    (-DimsLikePower x n)))")

namespace {

constexpr GUID kFourierPack = ts::make_guid("68BF1A68-0DFF-11D3-BB2A-00104B38A2B5");
const char* const kMatrixMask = "matrix,matrix";

FOURIER_NAMES(TS_XFN_TEXT)

#define FOURIER_RULE_TEXT(object, text) TS_XFN_RULE(rule_##object, text)
FOURIER_RULE_TEXTS(FOURIER_RULE_TEXT)
#undef FOURIER_RULE_TEXT

// One shared text for the marker, as every table that names it.
const char* const special_case_NTHDERIV_text = "-special_case_NTHDERIV";
aString rule_special_case_NTHDERIV{{Str, {const_cast<char*>(special_case_NTHDERIV_text),
                                          static_cast<int32_t>(sizeof "-special_case_NTHDERIV")}}};

}  // namespace

#define FOURIER_NAME_OBJECT(object, text) \
  TS_XFN_PACK_VISIBLE constinit aString string_##object TS_XFN_NAME_STRING(object##_text);
FOURIER_NAMES(FOURIER_NAME_OBJECT)
#undef FOURIER_NAME_OBJECT

extern "C" {
#define FOURIER_MAT(f) xfn_typed_entry<static_cast<aMatrix* (*)(XfnCallContext*, Anyval*)>(&f)>()
#define FOURIER_ROW(name, signature, flags, mask, entry, rule) \
  {&val_##signature, nullptr, static_cast<uint8_t>(flags), name, mask, entry, rule},
__attribute__((visibility("hidden"))) sXfnFuncInfo fourier_records[] = {
#include "fourier_rows.def"
};
__attribute__((visibility("hidden"))) sXfnFuncInfo fourier_nu_records[] = {
#include "fourier_nu_rows.def"
};
#undef FOURIER_ROW
#undef FOURIER_MAT
}  // extern "C"

TS_XFN_EXPORT_TABLE(fourier_records, 18)
TS_XFN_EXPORT_NU_TABLE(fourier_nu_records, 2)

TS_XFN_PACK_REGISTRATION(kFourierPack)
