// Unit rules built into the analysis for the built-ins whose rule text begins with
// "-special_case": powers, roots, absolute values, n-th derivatives and component evaluation.
#include <cstdio>

#include "units_analyzer.h"
#include "units_forms.h"
#include "values/constants.h"
#include "values/identifier_tables.h"

namespace legacy {

using namespace units;

namespace {

int temp_counter = 0;

Anyval* fresh_temp(ItsAllocator* gc) {
  char name[32];
  std::snprintf(name, sizeof name, "-templocal%d", ++temp_counter);
  return ident(gc, name);
}

}  // namespace

const char* UnitAnalyzer::SpecialCaseSuffix(const UnitContext& c, const char* name) const {
  const sXfnFuncInfo* record = builtin(c, name);
  if (record == nullptr || record->_Unit == nullptr || record->_Unit->data.val == nullptr) return nullptr;
  const char* text = record->_Unit->data.val;
  if (std::strncmp(text, "-special_case", 13) != 0) return nullptr;
  return text + 13;
}

UnitResult UnitAnalyzer::AnalyzeSpecialCase(const UnitContext& c, const char* S, Anyval* form, int32_t) {
  sCons* operands = cells_of(form)->_tl;
  const int32_t L = location_of(form);
  if (same(S, "_POWER") || same(S, "_ROOT")) {
    const bool power = same(S, "_POWER");
    Anyval* X = nth(operands, power ? 1 : 0);
    Anyval* Y = nth(operands, power ? 0 : 1);
    UnitResult ux = AnalyzeValueUnits(c, X, 1);
    UnitResult uy = AnalyzeValueUnits(c, Y, 1);
    const bool depends = uy.context.recursion != c.recursion;
    Anyval* condition = list(gc_, 0, {ident(gc_, "-IsDimless"), uy.unit});
    Anyval* dimless = list(gc_, 0, {ident(gc_, "-VDimless"), ux.unit});
    Anyval* clause = value_of(aPair::mk(gc_, dimless, condition));
    Anyval* rule = list(gc_, L, {ident(gc_, power ? "-DimsLikePower" : "-DimsLikeRoot"), uy.unit, X, ux.unit});
    if (depends) unit_depends_on_value_ = true;
    return {uy.context, list(gc_, 0, {value_of(ifblock_sUnIdent), list(gc_, 0, {clause}), rule})};
  }
  if (same(S, "_ABS") || same(S, "_NTHDERIV")) {
    UnitsResult us = AnalyzeElements(c, operands);
    const int n = count_of(operands);
    Anyval* eq = value_of(eqdims_sUnIdent);
    if (same(S, "_ABS")) {
      if (n == 1 && is_kind(operands->_hd, Id) && !operand_flag_)
        return {us.context, list(gc_, L, {ident(gc_, "-AbsUnit"), static_cast<Anyval*>(operands->_hd), nth(us.units, 0)})};
      return {us.context, list_with_head(gc_, L, eq, us.units)};
    }
    if (n != 3) return {us.context, list_with_head(gc_, L, eq, us.units)};
    Anyval* order = nth(operands, 1);
    if (is_kind(order, Id) || is_kind(order, Num) || is_kind(order, BigComplex))
      return {us.context, list_with_head(gc_, L, ident(gc_, "-DimsLikeNDeriv"), Cons::mk(gc_, order, us.units))};
    return {us.context, list(gc_, L, {value_of(vdimless_sUnIdent), nth(us.units, 1), nth(us.units, 2)})};
  }
  if (std::strncmp(S, "_UNIT", 5) == 0) {
    Anyval* with_units = list_with_head(gc_, L, value_of(mkListWithUnits_sUnIdent), static_cast<Cons*>(operands));
    Anyval* t = fresh_temp(gc_);
    Anyval* extraction = S[5] != '\0' ? ident(gc_, S + 5) : value_of(StripUnit_sUnIdent);
    Anyval* assign = list(gc_, 0, {value_of(localassign_sUnIdent), t, with_units});
    Anyval* call = list(gc_, 0, {value_of(apply_sUnIdent), extraction, t});
    Anyval* V = list(gc_, 0, {value_of(sequence_sUnIdent), list(gc_, 0, {assign, call})});
    // Each record is the pair (temporary . operand chain) as one cell.
    Cons* record = Cons::mk(gc_, t, static_cast<Cons*>(operands));
    component_temps_ = Cons::mk(gc_, static_cast<Anyval*>(static_cast<sAnyval*>(static_cast<void*>(record))), component_temps_);
    checks_needed_ = true;
    return AnalyzeValueUnits(c, V, 1);
  }
  return {c, dimensionless_unit()};
}

}  // namespace legacy
