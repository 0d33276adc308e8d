// The pack table theXfn with its count, the unit rules its records name, and registration.
// The records are constant data: every field is an address or a number known when linking.
#include <iterator>
#include <type_traits>

#include "entries.h"
#include "matrixlib/pack_table.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

namespace {

constexpr GUID kMatrixlibPack = ts::make_guid("68BF1A72-0DFF-11D3-BB2A-00104B38A2B5");

// Unit rules owned by the pack: X(name, text). Named rules count the NUL in their length;
// the S-expression rules R1..R10 do not. Some are kept for records still to come.
#define MATRIXLIB_NAMED_RULES(X)     \
  X(EqDims, "-EqDims")               \
  X(EqDimsDimless, "-EqDimsDimless") \
  X(VDimless, "-VDimless")           \
  X(DimsLikeDiv, "-DimsLikeDiv")     \
  X(DimsLikeRoot, "-DimsLikeRoot")

#define MATRIXLIB_RULE_TEXTS(X)                                                          \
  X(R1, " (%lambda (a) (-EqDims a)) ")                                                   \
  X(R2, " (%lambda(a b function ) ( %sequence ( (-VDimless a b ) ( function a b) ) ) )") \
  X(R3, " (%lambda(a b c d e) ( %sequence ( (-VDimless b c d e) ( -EqDims a ) ) ) )")    \
  X(R4, " (%lambda(a b)( -DimsLikeDiv b a ) ) ")                                         \
  X(R5, " (%lambda(a b)( -EqDimsDimless a ) ) ")                                         \
  X(R6, " (%lambda (a)( -DimsLikeRoot a 2 ) ) ")                                         \
  X(R7, " (%lambda (a)( -DimsLikePower a -1 ) ) ")                                       \
  X(R8, " (-lambda (a) (%DimsLikeRoot a 2) ) ")                                          \
  X(R9, "(%lambda(k s t)(%sequence ((-EqDims k s)(-EqDims t))))")                        \
  X(R10, "(%lambda(k s r)(%sequence ((-VDimless r)(-EqDims k s))))")

#define MATRIXLIB_NAMED_RULE(name, text) \
  TS_XFN_TEXT(rule_##name, text) TS_XFN_NAME(rule_##name, text)
MATRIXLIB_NAMED_RULES(MATRIXLIB_NAMED_RULE)
#undef MATRIXLIB_NAMED_RULE

#define MATRIXLIB_RULE_TEXT(name, text) TS_XFN_RULE(rule_##name, text)
MATRIXLIB_RULE_TEXTS(MATRIXLIB_RULE_TEXT)
#undef MATRIXLIB_RULE_TEXT

}  // namespace

// The entry address is cast in place rather than through xfn_entry, a function call, so that
// the compiler emits every record as initialised data.
#define MATRIXLIB_ROW(name, signature, hidden, flags, entry, unit)                         \
  {&val_##signature, hidden, flags, name, nullptr, reinterpret_cast<XfnEntryPoint>(&entry), \
   unit},
sXfnFuncInfo theXfn[] = {
#include "matrixlib_rows.def"
};
#undef MATRIXLIB_ROW

// Every entry has one of the forms xfn_invoke calls it through.
#define MATRIXLIB_ROW(name, signature, hidden, flags, entry, unit) \
  static_assert(xfn_is_entry_form<std::remove_pointer_t<decltype(&entry)>>, #entry);
#include "matrixlib_rows.def"
#undef MATRIXLIB_ROW

TS_XFN_TABLE_COUNT(41)

TS_XFN_PACK_REGISTRATION(kMatrixlibPack)
