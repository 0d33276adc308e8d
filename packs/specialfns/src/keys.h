// Message keys of the special-function pack, in one place until the shared list lands.
#pragma once

namespace specialfns {

inline constexpr const char* SCALAR_OR_VECTOR = "XfnMustBeScalarOrVector";
inline constexpr const char* SCALAR_OR_VECTOR_TEXT = "must be scalar or vector";
inline constexpr const char* NON_SCALAR = "non-scalar value";
inline constexpr const char* ILLEGAL_CONTEXT = "illegal context";
inline constexpr const char* TOO_FEW_ARGUMENTS = "too few arguments";
inline constexpr const char* TOO_MANY_ARGUMENTS = "too many arguments";
inline constexpr const char* MUST_BE_REAL = "must be real";
inline constexpr const char* MUST_BE_INTEGER = "must be integer";
inline constexpr const char* MUST_BE_POSITIVE = "must be positive";
inline constexpr const char* MUST_BE_NONNEGATIVE = "must be nonnegative";
inline constexpr const char* OVERFLOW_KEY = "overflow";
inline constexpr const char* UNDERFLOW_KEY = "underflow";
inline constexpr const char* SINGULARITY = "singularity";
inline constexpr const char* DOMAIN_ERROR = "domain error";
inline constexpr const char* DOMAIN = "domain";
inline constexpr const char* NOT_CONVERGING = "not converging";
inline constexpr const char* DIVISION_BY_ZERO = "division by zero";
// Spelled so: stored worksheets and the message table know the key in this form.
inline constexpr const char* SIGNIFICANCE_LOST_ORDER = "siginificance lost";
inline constexpr const char* SIGNIFICANCE_LOST = "significance lost";
inline constexpr const char* GAMMA_UNDEFINED = "function is undefined for 0 and negative integers";
inline constexpr const char* FHYPER_UNDEFINED = "fhyper not defined for the input argument values";
inline constexpr const char* ORDER_TOO_LARGE =
    "The value of the degree of the Bessel Function exceeds the range of an integer number";

// "N.key": the key naming argument N (1 to 4), for keys thrown as texts.
#define SPECIALFNS_ARG_KEYS(X) \
  X(MUST_BE_REAL, "must be real") X(MUST_BE_INTEGER, "must be integer") \
  X(MUST_BE_POSITIVE, "must be positive") X(MUST_BE_NONNEGATIVE, "must be nonnegative") \
  X(DOMAIN_ERROR, "domain error") X(GAMMA_UNDEFINED, "function is undefined for 0 and negative integers")
#define SPECIALFNS_ARG_KEY(name, text)                             \
  inline constexpr const char* name##_ARG[5] = {text, "1." text, "2." text, "3." text, \
                                                "4." text};
SPECIALFNS_ARG_KEYS(SPECIALFNS_ARG_KEY)
#undef SPECIALFNS_ARG_KEY

}  // namespace specialfns
