// The table of the built-in function pack: its exported records, its implicit-argument list
// and the name and unit-rule objects that it owns.
//
// The records themselves are `theXfn` / `numFuncs` and `theNuXfn` / `numNuFuncs` of
// values/pack_exports.h, written once as data in xfn/xfn_rows.def and xfn/xfn_nu_rows.def;
// xfn/xfn_entries.h declares their entries from those rows.
#pragma once

#include "values/pack_exports.h"
#include "values/records.h"
#include "values/views.h"

// The pack's own name and unit-rule texts, X(object, text, counts NUL): one string value per
// text, exported by name. The length word of an object is the text length plus one, or the
// text length alone where the third column is 0. Names that the value model already
// provides (values/identifier_tables.h) are not repeated here.
#define XFN_PACK_STRINGS(X)                                                                        \
  X(string_ICreateZeroedColVectorSizeofRange, "-CreateZeroedColVectorSizeofRange", 1)              \
  X(string_ICreateZeroedMatrixSizeofRange, "-CreateZeroedMatrixSizeofRange", 1)                    \
  X(string_ItsReplacer, "-tsReplacer", 1)                                                          \
  X(string_ImkRange, "-mkRange", 1)                                                                \
  X(string_IparseAnyval, "-parseAnyval", 1)                                                        \
  X(string_IReverseList, "-ReverseList", 1)                                                        \
  X(string_IDimsLikePower, "-DimsLikePower", 1)                                                    \
  X(string_IDimsLikeRoot, "-DimsLikeRoot", 1)                                                      \
  X(string_IDimsAllowAny, "-DimsAllowAny", 0)                                                      \
  X(string_IDimless1, "-Dimless1", 1)                                                              \
  X(string_ICurrencyUnit, "-CurrencyUnit", 1)                                                      \
  X(string_Iall_identifiers, "-all_identifiers", 1)                                                \
  X(string_ImkListOfUV, "-mkListOfUV", 1)                                                          \
  X(string_Irecursive_list2vec, "-recursive_list2vec", 1)                                          \
  X(string_str2num, "str2num", 1)                                                                  \
  X(string_ImkUnit, "-mkUnit", 1)                                                                  \
  X(string_IListToUnit, "-ListToUnit", 1)                                                          \
  X(string_Ispecial_case_ABS, "-special_case_ABS", 1)                                              \
  X(string_Idet, "-det", 1)                                                                        \
  X(string_IisInteger, "-isInteger", 1)                                                            \
  X(string_Inonint, "-nonint", 1)                                                                  \
  X(string_IIntTooLarge, "-IntTooLarge", 1)                                                        \
  X(string_IIntTooSmall, "-IntTooSmall", 1)                                                        \
  X(string_cot, "cot", 1)                                                                          \
  X(string_IAnyEquals, "-AnyEquals", 1)                                                            \
  X(string_arg, "arg", 1)                                                                          \
  X(string_sqrt_dimcheck, " (-lambda (a) (%DimsLikeRoot a 2) ) ", 0)                               \
  X(string_Ihead, "-head", 1)                                                                      \
  X(string_Itail, "-tail", 1)                                                                      \
  X(string_Isubseq, "-subseq", 1)                                                                  \
  X(string_Im, "Im", 1)                                                                            \
  X(string_Re, "Re", 1)                                                                            \
  X(string_ln, "ln", 1)                                                                            \
  X(string_ln0, "ln0", 1)                                                                          \
  X(string_sin, "sin", 1)                                                                          \
  X(string_sinc, "sinc", 1)                                                                        \
  X(string_cos, "cos", 1)                                                                          \
  X(string_IFirstOf, "-FirstOf", 1)                                                                \
  X(string_mixednum_dimcheck, "(-lambda (a b c) (-sequence ( (%EqDims a b) (%EqDims b c))))", 0)   \
  X(string_range_sum_dimcheck, "(-lambda (a b f) (-sequence ( (%EqDims a b) (f a))))", 0)          \
  X(string_sum_op_dimcheck, "(-lambda (r f) f)", 1)                                                \
  X(string_prod_op_dimcheck, "(-lambda (r f) (%VDimless f))", 1)                                   \
  X(string_range_product_dimcheck,                                                                 \
    "(-lambda (a b f) (-sequence ( (%EqDims a b) (%VDimless (f a)))))", 0)                         \
  X(string_IDimsLikemkMatrix, "-DimsLikemkMatrix", 0)                                              \
  X(string_sort, "sort", 1)                                                                        \
  X(string_csort_dimcheck, "(-lambda (M r) (-sequence ( (%VDimless r) (%EqDims M))))", 0)          \
  X(string_csort, "csort", 1)                                                                      \
  X(string_rsort, "rsort", 1)                                                                      \
  X(string_ceil, "ceil", 1)                                                                        \
  X(string_cosh, "cosh", 1)                                                                        \
  X(string_coth, "coth", 1)                                                                        \
  X(string_csc, "csc", 1)                                                                          \
  X(string_csch, "csch", 1)                                                                        \
  X(string_erf, "erf", 1)                                                                          \
  X(string_erfc, "erfc", 1)                                                                        \
  X(string_exp, "exp", 1)                                                                          \
  X(string_floor, "floor", 1)                                                                      \
  X(string_trunc, "trunc", 1)                                                                      \
  X(string_Trunc, "Trunc", 1)                                                                      \
  X(string_Floor, "Floor", 1)                                                                      \
  X(string_Ceil, "Ceil", 1)                                                                        \
  X(string_log, "log", 1)                                                                          \
  X(string_cnorm, "cnorm", 1)                                                                      \
  X(string_phi, "phi", 1)                                                                          \
  X(string_sec, "sec", 1)                                                                          \
  X(string_sech, "sech", 1)                                                                        \
  X(string_sinh, "sinh", 1)                                                                        \
  X(string_tan, "tan", 1)                                                                          \
  X(string_tanh, "tanh", 1)                                                                        \
  X(string_Ispecial_case_ROOT, "-special_case_ROOT", 1)                                            \
  X(string_combin, "combin", 1)                                                                    \
  X(string_permut, "permut", 1)                                                                    \
  X(string_Round, "Round", 1)                                                                      \
  X(string_round, "round", 1)                                                                      \
  X(string_IsScalar, "IsScalar", 1)                                                                \
  X(string_IsArray, "IsArray", 1)                                                                  \
  X(string_IsString, "IsString", 1)                                                                \
  X(string_IsLambda, "IsLambda", 1)                                                                \
  X(string_gcd, "gcd", 1)                                                                          \
  X(string_lcm, "lcm", 1)                                                                          \
  X(string_delta, "\\d", 1)                                                                        \
  X(string_heaviside, "\\F", 1)                                                                    \
  X(string_epsilon, "\\e", 1)                                                                      \
  X(string_num2str, "num2str", 1)                                                                  \
  X(string_strlen, "strlen", 1)                                                                    \
  X(string_substr, "substr", 1)                                                                    \
  X(string_concat, "concat", 1)                                                                    \
  X(string_search, "search", 1)                                                                    \
  X(string_str2vec, "str2vec", 1)                                                                  \
  X(string_vec2str, "vec2str", 1)                                                                  \
  X(string_gmean, "gmean", 1)                                                                      \
  X(string_hmean, "hmean", 1)                                                                      \
  X(string_Itrimmean, "-trimmean", 1)                                                              \
  X(string_skew, "skew", 1)                                                                        \
  X(string_kurt, "kurt", 1)                                                                        \
  X(string_mode, "mode", 1)                                                                        \
  X(string_stderr_dimcheck, " (-lambda (a b) b) ", 1)                                              \
  X(string_stderr, "stderr", 1)                                                                    \
  X(string_sign, "sign", 1)                                                                        \
  X(string_signum, "signum", 1)                                                                    \
  X(string_csgn, "csgn", 1)                                                                        \
  X(string_evalComponentM, "evalComponentM", 1)                                                    \
  X(string_Ispecial_case_UNIT, "-special_case_UNIT", 1)                                            \
  X(string_error, "error", 1)                                                                      \
  X(string_IAbsUnit, "-AbsUnit", 1)                                                                \
  X(string_ImkError, "-mkError", 1)                                                                \
  X(string_ImkError2, "-mkError2", 1)                                                              \
  X(string_IuvAbsUnit, "-uvAbsUnit", 1)                                                            \
  X(string_typed_uvcall, "typed_uvcall", 1)                                                        \
  X(string_typed_value_to_unit, "typed_value_to_unit", 1)                                          \
  X(string_valcall, "valcall", 1)                                                                  \
  X(string_IuvDimsLikeRoot, "-uvDimsLikeRoot", 1)                                                  \
  X(string_typed_uv_to_unit, "typed_uv_to_unit", 1)                                                \
  X(string_IuvDimless1, "-uvDimless1", 1)                                                          \
  X(string_IFirstOf_value, "-FirstOf_value", 1)                                                    \
  X(string_aref_dimcheck, "(-lambda (m -REST indices) (-sequence ((apply -VDimless indices) m)))", \
    1)                                                                                             \
  X(string_Iaref, "-aref", 1)                                                                      \
  X(string_colref_dimcheck, "(-lambda (m r) (-sequence ((-Dimless1 r) m)))", 1)                    \
  X(string_Iaref1, "-aref1", 1)                                                                    \
  X(string_aref2_dimcheck, "(-lambda (m r c) (-sequence ((-Dimless1 r) (-Dimless1 c) m)))", 1)     \
  X(string_Iaref2, "-aref2", 1)                                                                    \
  X(string_set_aref_dimcheck,                                                                      \
    "(-lambda (v m -REST indices) (-sequence ((apply -Dimless indices) (-EqDims m v))))", 1)       \
  X(string_Iset_aref, "-set_aref", 1)                                                              \
  X(string_set_symbolic_subscript_dimcheck, "(-lambda (v m -REST indices) v)", 1)                  \
  X(string_Iset_symbolic_subscript, "-set_symbolic_subscript", 1)                                  \
  X(string_set_aref1_dimcheck, "(-lambda (v m r) (-sequence ((-VDimless r) (-EqDims m v))))", 1)   \
  X(string_Iset_aref1, "-set_aref1", 1)                                                            \
  X(string_Iset_colref, "-set_colref", 1)                                                          \
  X(string_set_aref2_dimcheck, "(-lambda (v m r c) (-sequence ((-VDimless r c) (-EqDims m v))))",  \
    1)                                                                                             \
  X(string_Iset_aref2, "-set_aref2", 1)                                                            \
  X(string_ISetArefDims, "-SetArefDims", 1)                                                        \
  X(string_IVCopy, "-VCopy", 1)                                                                    \
  X(string_IGetNth, "-GetNth", 1)                                                                  \
  X(string_Isort_list, "-sort-list", 1)                                                            \
  X(string_Istring_less, "-string<", 1)                                                            \
  X(string_Imapcar, "-mapcar", 1)                                                                  \
  X(string_Icar, "-car", 1)                                                                        \
  X(string_Icdr, "-cdr", 1)                                                                        \
  X(string_Icons, "-cons", 1)                                                                      \
  X(string_Iappend, "-append", 1)                                                                  \
  X(string_Imapranges, "-mapranges", 1)                                                            \
  X(string_bugme, "bugme", 1)                                                                      \
  X(string_bugme2, "bugme2", 1)

#define XFN_DECLARE_PACK_STRING(object, text, counts_nul) TS_XFN_PACK_VISIBLE extern aString object;
XFN_PACK_STRINGS(XFN_DECLARE_PACK_STRING)
#undef XFN_DECLARE_PACK_STRING

// Implicit-argument list of the records that receive the worksheet's ORIGIN.
TS_XFN_PACK_VISIBLE extern sCons ORIGINLIST;
