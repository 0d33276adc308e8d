// Message keys of the integration pack, as the engine shows them.
#pragma once

namespace integration_keys {

inline constexpr const char* MUST_BE_FUNCTION = "must be function";
inline constexpr const char* CANNOT_CONTAIN_STRING = "cannot contain string";
inline constexpr const char* MUST_BE_REAL = "must be real";
inline constexpr const char* NON_SCALAR = "non-scalar value";
inline constexpr const char* ILLEGAL_CONTEXT = "illegal context";
inline constexpr const char* ILLEGAL_TOL = "illegal TOL";
inline constexpr const char* NOT_CONVERGING = "not converging";
inline constexpr const char* INTERRUPTED = "interrupted";
inline constexpr const char* INCOMPATIBLE_UNITS = "incompatible units";
inline constexpr const char* OUT_OF_MEMORY = "out of memory";

// Finite-range adaptive quadrature.
inline constexpr const char* INFINITE_BOUNDS = "infinite bounds";
inline constexpr const char* INPUT_ERROR = "input error";
inline constexpr const char* BAD_EPSILON_TABLE = "bad epsilon table";
inline constexpr const char* BAD_TOL = "bad value for TOL";

// Infinite-range quadrature.
inline constexpr const char* FUNCTION_ERROR = "function error";
inline constexpr const char* INVALID_LOWER_BOUND = "invalid lower bound";
inline constexpr const char* INVALID_UPPER_BOUND = "invalid upper bound";
inline constexpr const char* ONE_LIMIT_INFINITE = "one limit must be infinity";
inline constexpr const char* BAD_RANGE_CODE = "Input error: integration bound is invalid.";
inline constexpr const char* BAD_BOUND =
    "Input error: integration bound is invalid - is equal +inf or -inf.";
inline constexpr const char* BAD_LIMIT =
    "The maximum number of subintervals must be greater than or equal to 1.";
inline constexpr const char* BAD_LIMEXP =
    "The maximum number of epsilon table elements must be greater than or equal to 3.";
inline constexpr const char* NEGATIVE_TOLERANCES =
    "The requested absolute or relative tolerance must be nonnegative.";

}  // namespace integration_keys
