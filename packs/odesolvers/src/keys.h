// Message keys of the differential-equation pack, as the engine shows them (the spellings
// are the system's own).
#pragma once

namespace ode_keys {

// Argument checks.
inline constexpr const char* SCALAR_OR_VECTOR = "XfnMustBeScalarOrVector";
inline constexpr const char* NON_SCALAR = "non-scalar value";
inline constexpr const char* MUST_BE_FUNCTION = "must be function";
inline constexpr const char* MUST_BE_REAL = "must be real";
inline constexpr const char* MUST_BE_INTEGER = "must be integer";
inline constexpr const char* MUST_BE_POSITIVE = "must be positive";
inline constexpr const char* INTEGER_TOO_LARGE = "integer too large";
inline constexpr const char* INTEGER_TOO_SMALL = "integer too small";
inline constexpr const char* SAME_END_POINTS = "end points cannot be the same";
inline constexpr const char* ACC_TOO_SMALL = "must be >= 10.0^-16";
inline constexpr const char* KMAX_TOO_LARGE = "must be <= 10000";
inline constexpr const char* KMAX_TOO_SMALL = "must be >= 2";
inline constexpr const char* ILLEGAL_TOL = "illegal TOL";
inline constexpr const char* OVERFLOW = "overflow";
inline constexpr const char* TOO_MANY_EQUATIONS = "cannot solve more than 8 equations";
inline constexpr const char* MUST_BE_VECTOR = "must be vector";
inline constexpr const char* MUST_BE_ARRAY = "must be array";
inline constexpr const char* MUST_BE_SQUARE = "must be square";
inline constexpr const char* MAY_NOT_BE_NESTED = "may not be nested";
inline constexpr const char* ONE_DIMENSIONAL = "must be one dimensional";
inline constexpr const char* REAL_ARRAY = "must be real array";
inline constexpr const char* UNKNOWN_ERROR = "unknown error";

// User functions.
inline constexpr const char* SIZE_MISMATCH = "array size mismatch";
inline constexpr const char* SIZE_MISSMATCH = "array size missmatch";
inline constexpr const char* FUNCTION_ERROR = "argument function error";

// Integration.
inline constexpr const char* STEP_TOO_SMALL = "step size too small";
inline constexpr const char* TOO_MANY_STEPS = "too many integrator steps";
inline constexpr const char* NOT_CONVERGING = "not converging";
inline constexpr const char* INTERRUPTED = "interrupted";
inline constexpr const char* ROOT_FINDER_FAILED = "root finder failed";

// Shooting.
inline constexpr const char* NVAR_FINDER_FAILED = "nvar finder failed";
inline constexpr const char* TOO_MANY_UNKNOWNS = "too many unknowns";
inline constexpr const char* SHOOTING_FAILED = "shooting failed : try different initial guess";
inline constexpr const char* NO_INITIAL_CONDITIONS = "Fail to calculate initial conditions";
inline constexpr const char* NO_DISCREPANCY =
    "Fail to calculate the discripancy vector of the ending boundary condition";
inline constexpr const char* FITTING_POINT = "fitting point must be between end points";

// Grids.
inline constexpr const char* DIMENSIONS_TOO_SMALL = "dimensions must be > 4";
inline constexpr const char* NOT_POWER_OF_TWO = "(rows-1) must be a power of 2";
inline constexpr const char* MATRIX_TOO_BIG = "matrix too big";
inline constexpr const char* TOO_MANY_ITERATIONS = "too many iterations";

// Radau.
inline constexpr const char* RADAU_FAILED = "radau: StartSolution failed";
inline constexpr const char* RADAU_NO_POINT = "radau: GetPoint failed";
inline constexpr const char* RADAU_NO_STATE = "radau: GetNumericSolutionVec failed";
inline constexpr const char* RHS_WRONG_SHAPE = "rhs matrix: wrong shape";
inline constexpr const char* RHS_NOT_MATRIX = "rhs result is not matrix";

// Partial differential equations.
inline constexpr const char* PDE_NEGATIVE_PDAE = "pde: negative number of PDAE";
inline constexpr const char* PDE_NEGATIVE_PAE = "pde: negative number of PAE";
inline constexpr const char* PDE_SINGULAR = "pde: repeatedly singular problems";
inline constexpr const char* PDE_UNKNOWN = "pde: unknown error";
inline constexpr const char* PDE_UNEXPECTED = "pde: unexpected code from solver";
inline constexpr const char* PDE_TIME_ORDER = "pde: the end time must come after the start time";
inline constexpr const char* PDE_REAL_MATRIX = "PdeRealMatrixExpected";
inline constexpr const char* PDE_KINDS_SHAPE = "expected n by 2 matrix";
inline constexpr const char* NUMOL_BAD_BOUNDARY = "numol: bad boundary";

}  // namespace ode_keys
