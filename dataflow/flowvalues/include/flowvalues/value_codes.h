// Error codes answered by the value library's operations (0 = success).
#pragma once

namespace flowvalues {

enum : int {
  kOk = 0,
  kMatrixNotSquare = 0x5E00,
  kSingular = 0x5F00,
  kDimensionMismatch = 0x6000,
  kExponentNotScalar = 0x6100,
  kNotPositive = 0x6200,
  kNotReal = 0x6300,
  kOutOfRange = 0x6400,
  kNotSupported = 0x10000700,
  kIndexNotRealVector = 0x10000800,
  kFirstIndexTooLarge = 0x10000A00,
  kOutOfMemory = 0x10000C00,
  kSecondIndexTooLarge = 0x10001400,
  kAssignDimensionMismatch = 0x10001500,
  kDivisionByZero = 0x10001600,
  kAppendMismatch = 0x10001700,
  kColonUnbounded = 0x10001800,
  kTypeMismatch = 0x10001900,
  kScalarIndex = 0x10001D00,
  kAddMismatch = 0x10001F00,
  kSubtractMismatch = 0x10002000,
  kLogOfZero = 0x10005400,
  kBadParameterType = 0x10005500,
  kMultiplyMismatch = 0x10005600,
  kDivideMismatch = 0x10005700,
};

// Operation codes of CValue::execOP.
enum : int {
  kOpAdd = 1, kOpSub, kOpMul, kOpElemMul, kOpDiv, kOpElemDiv, kOpLeftDiv, kOpPow, kOpElemPow,
  kOpTranspose, kOpConjTranspose, kOpNegate, kOpEq, kOpNe, kOpLe, kOpGe, kOpLt, kOpGt, kOpAnd,
  kOpOr, kOpXor, kOpNot, kOpAppendColumn, kOpAppendRow,
  kOpIndexRead = 26, kOpIndexAssign = 27,
};

// Largest number of elements one value may hold by default (allocations past it answer
// kOutOfMemory).
inline constexpr long long kMaxElements = 1LL << 26;

// The limit in force (process-wide); hosts that must bound their work (fuzzing) lower it.
long long element_limit();
void set_element_limit(long long limit);  // a limit <= 0 restores kMaxElements

}  // namespace flowvalues
