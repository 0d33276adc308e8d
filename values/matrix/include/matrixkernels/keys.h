// Message keys of the matrix cores.
#pragma once

namespace matrixlib_detail {

inline constexpr const char* INVALID_DIMENSION = "invalid dimension";
inline constexpr const char* MUST_BE_SQUARE = "must be square";
inline constexpr const char* SIZE_MISMATCH = "array size mismatch";
inline constexpr const char* OUT_OF_MEMORY = "out of memory";
inline constexpr const char* SINGULAR = "singular matrix";
inline constexpr const char* UNKNOWN_ERROR = "Unknown error";
inline constexpr const char* NULL_PLANE = "PPnullPtr";

}  // namespace matrixlib_detail
