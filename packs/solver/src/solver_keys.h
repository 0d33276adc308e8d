// Message keys of the solve-block solvers (error values with argument 0).
#pragma once

namespace solver_keys {

inline constexpr const char* kInvalTol = "slvInvalTol";
inline constexpr const char* kInvalCTol = "slvInvalCTol";
inline constexpr const char* kNeedObjFunc = "slvNeedObjFunc";
inline constexpr const char* kNoConstraints = "slvNoConstraints";
inline constexpr const char* kUnknownError = "unknown error";
inline constexpr const char* kUnknownErrorCap = "Unknown Error";
inline constexpr const char* kNeedGuessValues = "slvNeedGuessValues";
inline constexpr const char* kBadSolveBlock = "BadSolveBlock";
inline constexpr const char* kMipTooShort = "slvMipTooShort";
inline constexpr const char* kMipTooLong = "slvMipTooLong";
inline constexpr const char* kProbTooLarge = "slvProbTooLarge";
inline constexpr const char* kObjUnbounded = "slvObjUnbounded";
inline constexpr const char* kNoSoln = "slvNoSoln";
inline constexpr const char* kBadIguess = "slvBadIguess";
inline constexpr const char* kNumElements = "num_elements: expecting number or matrix";
inline constexpr const char* kIllegalConstraintResult = "illegal constraint result";
inline constexpr const char* kBadObjValue = "slvBadObjValue";
inline constexpr const char* kInterrupted = "interrupted";
inline constexpr const char* kBadMipArray = "slvBadMipArray";
inline constexpr const char* kUnitError = "slvUnitError";
inline constexpr const char* kUndefinedVariable = "undefined variable";
inline constexpr const char* kNoObjective = "no objective";

}  // namespace solver_keys
