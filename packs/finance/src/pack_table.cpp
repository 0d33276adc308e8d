// The pack's exported name and unit-rule strings, its table theXfn with its count, and
// registration.
#include <cstdint>
#include <iterator>

#include "finance/finance.h"
#include "values/identifier_tables.h"
#include "values/pack_exports.h"
#include "values/signatures.h"

// X(object, text): the names count their NUL, like every name string.
#define FINANCE_NAMES(X)               \
  X(string_cnper, "cnper")             \
  X(string_crate, "crate")             \
  X(string_cumint, "cumint")           \
  X(string_cumprn, "cumprn")           \
  X(string_DOLLARDE, "DOLLARDE")       \
  X(string_DOLLARFR, "DOLLARFR")       \
  X(string_eff, "eff")                 \
  X(string_fv, "fv")                   \
  X(string_fvadj, "fvadj")             \
  X(string_fvc, "fvc")                 \
  X(string_ipmt, "ipmt")               \
  X(string_irr, "irr")                 \
  X(string_mirr, "mirr")               \
  X(string_nom, "nom")                 \
  X(string_nper, "nper")               \
  X(string_npv, "npv")                 \
  X(string_pmt, "pmt")                 \
  X(string_ppmt, "ppmt")               \
  X(string_pv, "pv")                   \
  X(string_rate, "rate")               \
  X(string_pvc, "pvc")

// Unit rules the table does not use (every record has "-VDimless"); kept for their readers.
#define FINANCE_PAIR_RULE " (-lambda (a b c) (-sequence ((-CurrencyUnit b) (-CurrencyUnit c) (-Dimless1 a)))) "
#define FINANCE_FLOWS_RULE " (-lambda (a b) (-sequence ((-Dimless1 a) (-EqDims b) (-CurrencyUnit b)))) "
#define FINANCE_UNIT_RULES(X)                                                                   \
  X(cnper_unit, FINANCE_PAIR_RULE)                                                              \
  X(crate_unit, FINANCE_PAIR_RULE)                                                              \
  X(fv_unit,                                                                                    \
    " (-lambda (a b c d e) (-sequence ((-Dimless1 a) (-Dimless1 b) (-CurrencyUnit c) "          \
    "(-CurrencyUnit d) (-Dimless1 e)))) ")                                                      \
  X(fvc_unit, " (-lambda (a b) (-sequence ((-Dimless1 a) (-EqDims b ) (-CurrencyUnit b)))) ")  \
  X(mirr_unit,                                                                                  \
    " (-lambda (a b c) (-sequence ((-EqDims a) (-CurrencyUnit a) (-Dimless1 b) (-Dimless1 c)))) ") \
  X(npv_unit, FINANCE_FLOWS_RULE)                                                               \
  X(pvc_unit, FINANCE_FLOWS_RULE)

namespace {

constexpr GUID kFinancePack = ts::make_guid("68BF1A61-0DFF-11D3-BB2A-00104B38A2B5");

FINANCE_NAMES(TS_XFN_TEXT)
FINANCE_UNIT_RULES(TS_XFN_TEXT)

}  // namespace

FINANCE_NAMES(TS_XFN_VISIBLE_NAME)
FINANCE_UNIT_RULES(TS_XFN_VISIBLE_NAME)

#define FINANCE_ROW(name, signature, entry) \
  {&val_##signature, nullptr, XFN_NUMERIC, &name, nullptr, entry, vdimless_sString},
sXfnFuncInfo theXfn[] = {
#include "finance/finance_rows.def"
};
#undef FINANCE_ROW

TS_XFN_TABLE_COUNT(20)

TS_XFN_PACK_REGISTRATION(kFinancePack)
