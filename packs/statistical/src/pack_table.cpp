// The pack table theXfn with its count, its name and unit-rule strings, the TOL list and the
// registration. The records are constant data: every field is an address or a number known
// when linking.
#include <cstddef>
#include <iterator>
#include <utility>

#include "statistical/densities.h"
#include "statistical/descriptive.h"
#include "statistical/distributions.h"
#include "statistical/fitting.h"
#include "statistical/interpolation.h"
#include "statistical/loess.h"
#include "statistical/pack_table.h"
#include "statistical/random.h"
#include "statistical/regression.h"
#include "statistical/smoothing.h"
#include "values/identifier_tables.h"
#include "values/signatures.h"

namespace {

constexpr GUID kStatisticalPack = ts::make_guid("68BF1A7D-0DFF-11D3-BB2A-00104B38A2B5");

// Unit rules owned by the pack: X(name, text). The texts are used exactly as they stand.
#define STATISTICAL_RULES(X)                                                                     \
  X(rule_EqDims, "-EqDims")                                                                      \
  X(rule_VDimless, "-VDimless")                                                                  \
  X(mean_unit, " (-lambda (a) (-EqDims a)) ")                                                    \
  X(genfit_unit, " ( -lambda (a b c d ) (-VDimless a b c ) )")                                   \
  X(cvar_unit, " (-lambda (a b) (-sequence ( ( -EqDims a b) (-DimsLikeMult b (a b) ) ) ) ) ")    \
  X(spline_unit, " (-lambda (a b) (-DimsLikeDiv (-DimsLikeDiv b a) a) ) ")                       \
  X(intercept_unit, " (-lambda (a b) (-EqDims b)) ")                                             \
  X(linterp_unit, " (-lambda (a b c) (-sequence ( (-EqDims a c) (-EqDims b) ) ) ) ")             \
  X(slope_unit, " (-lambda (a b) (-sequence ( (-EqDims a) (-EqDims b) (-DimsLikeDiv b a) ) ) ) ") \
  X(var_unit, " (-lambda (-REST args) (-DimsLikePower (apply -EqDims args) 2 ) ) ")              \
  X(interp_unit,                                                                                 \
    " (-lambda (a b c d) (-sequence ( (-EqDims a) (-EqDims b) (-EqDims c) ( -EqDims b d) "       \
    "(-EqDims c) ) ) ) ")

STATISTICAL_RULES(TS_XFN_TEXT)
STATISTICAL_RULES(TS_XFN_NAME)

// One name string per record.
#define STAT_ROW(name, ...) TS_XFN_TEXT(string_##name, #name) TS_XFN_NAME(string_##name, #name)
#include "statistical_rows.def"
#undef STAT_ROW

}  // namespace

TS_XFN_TOL_IDENTIFIER

#define STAT_ROW(name, signature, hidden, flags, mask, entry, rule) \
  {&val_##signature, hidden, flags, &string_##name, mask, entry, rule},
sXfnFuncInfo theXfn[] = {
#include "statistical_rows.def"
};
#undef STAT_ROW

TS_XFN_TABLE_COUNT(106)

TS_XFN_PACK_REGISTRATION(kStatisticalPack)
