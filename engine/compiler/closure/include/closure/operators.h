// The core operator table: 67 static operator nodes, each bound by its internal name to the
// built-in that implements it (looked up lazily through the function manager), with its call
// signature, flag word and rewrite rule. The compiler finds operators by internal name only
// through the 42 entries of the named-operator table.
#pragma once

#include <cstdint>

#include "closure/asn.h"
#include "values/allocator.h"

// Operator flags.
inline constexpr uint32_t OPF_UNIT_OF = 0x01;
inline constexpr uint32_t OPF_MAY_FAIL = 0x02;   // deterministic, may raise an error
inline constexpr uint32_t OPF_IN_PLACE = 0x04;   // updates its first argument
inline constexpr uint32_t OPF_PURE = 0x08;
inline constexpr uint32_t OPF_CHECK = 0x20;
inline constexpr uint32_t OPF_CONTROL = 0x40;

// X(index, display name, internal name, signature position, flags, rule)
#define TS_CORE_OPERATORS(X)                                                   \
  X(0, uv, "-mkUnitedValue", 6, 8, uv)                                         \
  X(1, value_of, "-ValueOf", 2, 8, value_of)                                   \
  X(2, unit_of, "-ExtractUnit", 3, 9, unit_of)                                 \
  X(3, Dimless, "-VDimless", 7, 34, Dimless)                                   \
  X(4, EqDimsDimless, "-EqDimsDimless", 7, 2, EqDimsDimless)                   \
  X(5, EqDims, "-EqDims", 7, 34, EqDims)                                       \
  X(6, DimsLikeMult, "-DimsLikeMult", 7, 8, DimsLikeMult)                      \
  X(7, uvDimsLikePower, "-DimsLikePower", 3, 8, uvDimsLikePower)               \
  X(8, uvDimsLikeRoot, "-uvDimsLikeRoot", 3, 8, uvDimsLikeRoot)                \
  X(9, DimsLikePower, "-DimsLikePower", 5, 8, DimsLikePower)                   \
  X(10, DimsLikeRoot, "-DimsLikeRoot", 5, 8, DimsLikePower)                    \
  X(11, sqrt, "-sqrt", 4, 8, fold)                                             \
  X(12, mult, "-mult", 4, 8, mult)                                             \
  X(13, plus, "-plus", 4, 8, plus)                                             \
  X(14, minus, "-sub", 4, 8, minus)                                            \
  X(15, setAref1, "-set_aref1", 4, 4, none)                                    \
  X(16, colref, "-colref", 4, 2, none)                                         \
  X(17, setcol, "-set_colref", 4, 6, none)                                     \
  X(18, aref_1, "-aref1", 4, 2, none)                                          \
  X(19, aref_2, "-aref2", 4, 2, none)                                          \
  X(20, ref, "-VCopy", 4, 8, ref)                                              \
  X(21, setArefDims, "-SetArefDims", 5, 34, none)                              \
  X(22, Dimless1, "-Dimless1", 7, 34, Dimless1)                                \
  X(23, StripUnit, "-StripUnit", 7, 8, StripUnit)                              \
  X(24, Neg, "-NEG", 4, 8, Neg)                                                \
  X(25, div, "-div", 4, 2, div)                                                \
  X(26, power, "-better_POWER", 4, 8, power)                                   \
  X(27, SmartInteg, "SmartInteg", 4, 8, none)                                  \
  X(28, DimsLikeDiv, "-DimsLikeDiv", 7, 8, DimsLikeDiv)                        \
  X(29, uvAbsUnit, "-uvAbsUnit", 3, 2, uvAbsUnit)                              \
  X(30, DimsLikeSolveHack, "-DimsLikeSolveHack", 7, 2, none)                   \
  X(31, uvDimless1, "-uvDimless1", 3, 2, uvDimless1)                           \
  X(32, AbsUnit, "-AbsUnit", 3, 2, AbsUnit)                                    \
  X(33, mkMatrix, "-mkMatrix", 4, 0, none)                                     \
  X(34, mkList, "-mkList", 4, 8, none)                                         \
  X(35, DimsLikeMkMatrix, "-DimsLikemkMatrix", 7, 2, DimsLikeMkMatrix)         \
  X(36, setAref2, "-set_aref2", 4, 4, none)                                    \
  X(37, setSymAref, "-set_symbolic_subscript", 4, 12, none)                    \
  X(38, FirstOf, "FirstOf", 4, 4, none)                                        \
  X(39, iterator, "iterator", 4, 0, none)                                      \
  X(40, iterate, "iterate", 4, 68, none)                                       \
  X(41, branch_if_empty, "branch_if_empty", 4, 64, none)                       \
  X(42, final_iterand, "final_iterand", 4, 8, none)                            \
  X(43, branch_if_not, "branch_if_not", 4, 64, branch_if_not)                  \
  X(44, branch, "branch", 2, 64, none)                                         \
  X(45, branch_if, "branch_if", 4, 64, none)                                   \
  X(46, branch_else, "branch_else", 4, 64, none)                               \
  X(47, not_empty, "not_empty", 4, 64, none)                                   \
  X(48, quote, "quote", 4, 8, none)                                            \
  X(49, mkRange, "-mkRange", 4, 8, fold)                                       \
  X(50, cols, "cols", 4, 8, none)                                              \
  X(51, rows, "rows", 4, 8, none)                                              \
  X(52, mkListOfUV, "-mkListOfUV", 1, 8, none)                                 \
  X(53, return, "return", 1, 64, return)                                       \
  X(54, set_trap, "set_trap", 4, 64, none)                                     \
  X(55, clr_trap, "clr_trap", 4, 64, none)                                     \
  X(56, error, "error", 4, 64, none)                                           \
  X(57, time, "time", 4, 0, none)                                              \
  X(58, set_origin, "set_origin", 4, 34, none)                                 \
  X(59, available, "-available", 4, 8, none)                                   \
  X(60, LambdaUnitOf, "-LambdaUnitOf", 1, 8, LambdaUnitOf)                     \
  X(61, sin, "sin", 4, 8, none)                                                \
  X(62, sinc, "sinc", 4, 8, none)                                              \
  X(63, cos, "cos", 4, 8, none)                                                \
  X(64, tan, "tan", 4, 8, none)                                                \
  X(65, exp, "exp", 4, 8, none)                                                \
  X(66, abs, "abs", 4, 8, none)

enum core_operator_index : int {
#define TS_CORE_OP_ENUM(index, name, internal, signature, flags, rule) CORE_##name = index,
  TS_CORE_OPERATORS(TS_CORE_OP_ENUM)
#undef TS_CORE_OP_ENUM
};

// The rewrite rules of the table.
enum core_rule : int {
  RULE_none,
  RULE_uv,
  RULE_value_of,
  RULE_unit_of,
  RULE_Dimless,
  RULE_EqDimsDimless,
  RULE_EqDims,
  RULE_DimsLikeMult,
  RULE_uvDimsLikePower,
  RULE_uvDimsLikeRoot,
  RULE_DimsLikePower,
  RULE_fold,
  RULE_mult,
  RULE_plus,
  RULE_minus,
  RULE_ref,
  RULE_Dimless1,
  RULE_StripUnit,
  RULE_Neg,
  RULE_div,
  RULE_power,
  RULE_DimsLikeDiv,
  RULE_uvAbsUnit,
  RULE_uvDimless1,
  RULE_AbsUnit,
  RULE_DimsLikeMkMatrix,
  RULE_branch_if_not,
  RULE_return,
  RULE_LambdaUnitOf,
};

inline constexpr int CORE_OPERATOR_COUNT = 67;
inline constexpr int NAMED_OPERATOR_COUNT = 42;

// core_operators[index].
asn_operator* core_operator(int index);
// The named-operator table's entry at position 0 to 41.
asn_operator* named_operator(int position);
// The named operator with this identifier (identity); null for null or none.
asn_operator* find_operator(const asn_identifier* id);
// The first named operator whose internal name is the text; null for null or none.
asn_operator* find_operator_by_name(const char* text);

// The operator's rewrite of an application with these (simplified) arguments; null keeps the
// application. Throws "up" for a count other than two where the rule needs two.
asn* operator_rewrite(asn_operator* op, asn_list* args, bool unused, bool vectorized,
                      int32_t location);

// A new function value of the bound record, or of an empty record when none is bound.
Anyval* operator_function_value(asn_operator* op, ItsAllocator* gc);
// The built-in call node of the operator's function value (the operator itself when its
// built-in is not found).
asn* operator_call_node(int index);

// Tests: every operator forgets its binding.
void reset_operator_bindings();
