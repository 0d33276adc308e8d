// Message keys of the engine function pack, as the engine shows them (the spellings are the
// system's own).
#pragma once

namespace cengxfn_keys {

// Evaluation and compilation.
inline constexpr const char* COULD_NOT_COMPILE = "could not compile";
inline constexpr const char* UNKNOWN_ERROR = "unknown error";
inline constexpr const char* MUST_BE_LIST = "must be list";
inline constexpr const char* OBSOLETE_FUNCTION = "obsolete function";

// Argument checks shared by several entries.
inline constexpr const char* ILLEGAL_CONTEXT = "illegal context";
inline constexpr const char* NON_SCALAR = "non-scalar value";
inline constexpr const char* MUST_BE_STRING = "must be string";
inline constexpr const char* MUST_BE_SCALAR = "must be scalar";
inline constexpr const char* INVALID_ARGUMENTS = "invalid arguments";
inline constexpr const char* INTERRUPTED = "interrupted";

// Lambda combinators.
inline constexpr const char* INCOMPATIBLE_DOMAINS = "incompatible domains";
inline constexpr const char* COMPOSE_FAIL = "composeFail";
inline constexpr const char* DERIV_FAIL = "derivFail";
inline constexpr const char* INTEGRAL_FAIL = "integralFail";

// Units.
inline constexpr const char* UNDEFINED_VARIABLE = "undefined variable";
inline constexpr const char* NO_UNITS = "Could not extract units";

// Operators.
inline constexpr const char* POWER_MUST_BE_INTEGER = "2.must be integer";

// Range loops.
inline constexpr const char* BAD_RANGE_LOOP = "badRangeLoop";
inline constexpr const char* ILLEGAL_ORIGIN = "illegal ORIGIN";
inline constexpr const char* RANGE_LOOP_ERROR = "range_loop error";
inline constexpr const char* INDEX_OUT_OF_BOUNDS = "index out of bounds";
inline constexpr const char* NO_MATRIX_SPACE = "Couldn't allocate space for matrix";

// Data files.
inline constexpr const char* FILE_ERROR = "File error";
inline constexpr const char* FILE_NOT_FOUND = "file not found";
inline constexpr const char* FILE_WRITE_ERROR = "file write error";

// Symbolic translation and waiting.
inline constexpr const char* NO_TRANSLATOR = "TranslateSymbolicExpression: could not create translator";
inline constexpr const char* TRANSLATOR_FAILED = "TranslateSymbolicExpression: call_component failed";
inline constexpr const char* SLEEP_RANGE = "time must be between 0 and 60";

// Differential-equation solve blocks.
inline constexpr const char* ODE_BAD_BLOCK = "ODEBadBlock";
inline constexpr const char* ODE_TOO_MANY_POINTS = "ODETooManyPoints";
inline constexpr const char* ODE_NO_POINTS = "ODENoPoints";
inline constexpr const char* ODE_NO_INIT_COND = "ODECouldNotFindInitCond";
inline constexpr const char* ODE_INCONSISTENT = "ODEInconsistentInitCond";
inline constexpr const char* ODE_NO_SOLUTION = "ODENoSoln";
inline constexpr const char* ODE_NO_INTERPOLATION = "ODECouldNotInterpolate";
inline constexpr const char* ODE_MATRIX_SIZE = "ODEMatWrongSize";

// Decompilation.
inline constexpr const char* UNRECOGNIZED_KIND = "error: Unrecognized Anyval type";

}  // namespace cengxfn_keys
