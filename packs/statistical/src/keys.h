// Message keys of the statistics pack (exact texts). A leading "N." names argument N.
#pragma once

namespace statistical {

inline constexpr const char* MUST_BE_REAL = "must be real";
inline constexpr const char* MUST_BE_REAL_1 = "1.must be real";
inline constexpr const char* MUST_BE_REAL_2 = "2.must be real";
inline constexpr const char* MUST_BE_REAL_3 = "3.must be real";
inline constexpr const char* MUST_BE_REAL_4 = "4.must be real";
inline constexpr const char* MUST_BE_POSITIVE = "must be positive";
inline constexpr const char* MUST_BE_POSITIVE_1 = "1.must be positive";
inline constexpr const char* MUST_BE_POSITIVE_2 = "2.must be positive";
inline constexpr const char* MUST_BE_POSITIVE_3 = "3.must be positive";
inline constexpr const char* MUST_BE_INTEGER = "must be integer";
inline constexpr const char* MUST_BE_INTEGER_1 = "1.must be integer";
inline constexpr const char* MUST_BE_INTEGER_2 = "2.must be integer";
inline constexpr const char* MUST_BE_INTEGER_3 = "3.must be integer";
inline constexpr const char* MUST_BE_INTEGER_4 = "4.must be integer";
inline constexpr const char* MUST_BE_NONNEGATIVE_2 = "2.must be nonnegative";
inline constexpr const char* MUST_BE_NONNEGATIVE_3 = "3.must be nonnegative";
inline constexpr const char* MUST_BE_NONNEGATIVE_4 = "4.must be nonnegative";
inline constexpr const char* INTEGER_TOO_LARGE = "integer too large";
inline constexpr const char* INTEGER_TOO_LARGE_2 = "2.integer too large";
inline constexpr const char* INTEGER_TOO_SMALL = "integer too small";
inline constexpr const char* INTEGER_TOO_SMALL_2 = "2.integer too small";
inline constexpr const char* INVALID_PROBABILITY = "invalid probability value";
inline constexpr const char* INVALID_PROBABILITY_1 = "1.invalid probability value";
inline constexpr const char* INVALID_PROBABILITY_2 = "2.invalid probability value";
inline constexpr const char* INVALID_PROBABILITY_3 = "3.invalid probability value";
inline constexpr const char* FLOATING_POINT_ERROR = "floating point error";
inline constexpr const char* FLOATING_POINT_ERROR_2 = "2.floating point error";
inline constexpr const char* ILLEGAL_INTERVAL = "illegal interval";
inline constexpr const char* DOMAIN_ERROR = "domain error";
inline constexpr const char* NON_SCALAR = "non-scalar value";
inline constexpr const char* ILLEGAL_CONTEXT = "illegal context";
inline constexpr const char* SCALAR_OR_REAL_VECTOR = "XfnMustBeScalarOrRealVector";
inline constexpr const char* SCALAR_OR_VECTOR = "XfnMustBeScalarOrVector";
inline constexpr const char* SCALAR_OR_ARRAY = "XfnMustBeScalarOrArray";
inline constexpr const char* NOT_NESTED = "may not be nested";
inline constexpr const char* NOT_NESTED_1 = "1.may not be nested";
inline constexpr const char* INTERRUPTED = "interrupted";
inline constexpr const char* NOT_CONVERGING = "not converging";
inline constexpr const char* OUT_OF_MEMORY = "out of memory";
inline constexpr const char* OVERFLOW_KEY = "overflow";
inline constexpr const char* MUST_BE_VECTOR = "must be vector";
inline constexpr const char* MUST_BE_ARRAY = "must be array";
inline constexpr const char* MUST_BE_SCALAR = "must be scalar";
inline constexpr const char* UNEQUAL_DIMENSIONS = "unequal vector dimensions";
inline constexpr const char* MUST_BE_INCREASING = "must be increasing";
inline constexpr const char* INVALID_ARGUMENTS = "invalid arguments";
inline constexpr const char* INVALID_FORMAT = "invalid format";
inline constexpr const char* UNKNOWN_ERROR = "unknown error";
inline constexpr const char* INTERNAL_ERROR = "internal error";
inline constexpr const char* OUT_OF_RANGE = "out of range";
inline constexpr const char* UNKNOWN_DISTRIBUTION = "unknown probability distribution";

// Fitting.
inline constexpr const char* ILLEGAL_TOL = "illegal TOL";
inline constexpr const char* MORE_POINTS_THAN_PARAMETERS = "need more data points than parameters";
inline constexpr const char* ALL_THE_SAME = "vector elements cannot all be the same";
inline constexpr const char* GUESS_COUNT_WRONG = "number of guess values wrong";
inline constexpr const char* GUESS_COUNT_3 = "number of guess values must be 3";
inline constexpr const char* ARGUMENT_FUNCTION_ERROR = "argument function error";
inline constexpr const char* COULD_NOT_COMPILE = "could not compile";
inline constexpr const char* MORE_DATA_NEEDED = "more data needed";
inline constexpr const char* INCOMPATIBLE_DIMENSION = "incompatible dimension";
inline constexpr const char* NOT_ENOUGH_POINTS = "not enough points";
inline constexpr const char* VERTICAL_LINE = "cannot compute a vertical line";

// Regression and prediction.
inline constexpr const char* MORE_POINTS_THAN_DEGREE =
    "need more data points than the degree of polynomial";
inline constexpr const char* MUST_BE_REAL_SCALAR = "must be real scalar";
inline constexpr const char* MUST_BE_REAL_VECTOR = "must be real vector";
inline constexpr const char* FAIL_REGRESS = "fail to compute regress";
inline constexpr const char* MUST_BE_POSITIVE_INTEGER = "must be positive integer";
inline constexpr const char* ARRAY_TOO_LARGE = "need too large array to finish this operation";
inline constexpr const char* LESS_THAN_POINTS = "must be less than the number of data points";

// Smoothing and interpolation.
inline constexpr const char* MUST_BE_ODD = "must be odd integer";
inline constexpr const char* WINDOW_TOO_WIDE =
    "window width must be less than the length of the vector";
inline constexpr const char* ARRAY_SIZE_MISMATCH = "array size mismatch";
inline constexpr const char* MUST_BE_ASCENDING = "must be ascending";
inline constexpr const char* ONE_OR_TWO_DIMENSIONAL = "input must be 1 or 2 dimensional";
inline constexpr const char* TOO_FEW_ELEMENTS = "too few elements";
inline constexpr const char* GRID_COLUMNS =
    "the number of columns must be equal to the number of rows of x coordinate matrix";

// Loess.
inline constexpr const char* SPAN_TOO_LARGE = "span too large";
inline constexpr const char* MORE_THAN_THREE = "must have more than three observations";
inline constexpr const char* FEWER_THAN_FIVE = "must have fewer than five factors";
inline constexpr const char* TOO_MANY_FACTORS = "too many factors";
inline constexpr const char* CANNOT_EXTRAPOLATE = "loess cannot extrapolate";

}  // namespace statistical
