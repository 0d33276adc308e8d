// The unit analysis entry, the dispatch of one value by its kind, and the shared predicates.
#include "units_analyzer.h"

#include <cfloat>
#include <new>

#include "legacy/value_trees.h"
#include "units_forms.h"
#include "values/constants.h"

namespace legacy {

namespace {

int lambda_depth = 0;

// A unit whose delayed expression is the number 0: compatible with any unit.
sUnit zero_unit_record{Unit, value_of(sComplexZero), {{0, 0, 0, 0, 0, 0, 0, 0, 0}}};
// The marker of a literal zero among the elements of a matrix literal.
sUnit zero_element_record{Unit, value_of(sComplexZero),
                          {{DBL_MAX, DBL_MIN, DBL_MAX, DBL_MAX, DBL_MIN, DBL_MAX, DBL_MIN, DBL_MAX, 0.0}}};

}  // namespace

Anyval* dimensionless_unit() { return value_of(sUnitZero); }
Anyval* zero_unit() { return static_cast<Anyval*>(static_cast<sAnyval*>(static_cast<void*>(&zero_unit_record))); }
Anyval* zero_element_unit() {
  return static_cast<Anyval*>(static_cast<sAnyval*>(static_cast<void*>(&zero_element_record)));
}

int unit_lambda_depth() { return lambda_depth; }
void reset_unit_lambda_depth() { lambda_depth = 0; }
namespace units {
void enter_unit_lambda() { ++lambda_depth; }
void leave_unit_lambda() { --lambda_depth; }
}  // namespace units

bool IsZeroNumber(const sAnyval* v) {
  if (is_kind(v, Num)) return as<sComplex>(v)->data.rp == 0.0 && as<sComplex>(v)->data.ip == 0.0;
  if (is_kind(v, BigComplex)) {
    // The pair of its texts, then the number they read as.
    const sPair* big = static_cast<const sPair*>(static_cast<const void*>(v));
    return IsZeroNumber(big->_second);
  }
  return false;
}

bool AllUnits(const sCons* chain) {
  for (; chain != nullptr; chain = chain->_tl)
    if (!is_kind(chain->_hd, Unit)) return false;
  return true;
}

bool IsDimensionlessUnit(const sAnyval* v) {
  if (!is_kind(v, Unit)) return false;
  for (double e : as<sUnit>(v)->_powers.dims)
    if (e != 0.0) return false;
  return true;
}

UnitResult UnitAnalyzer::AnalyzeValueUnits(const UnitContext& c, Anyval* v, int option) {
  unit_depends_on_value_ = false;
  if (v == nullptr) return {c, dimensionless_unit()};
  switch (v->type) {
    case List: return AnalyzeList(c, v, option);
    case Id: return AnalyzeIdentifier(c, v, NameMode::Value);
    case UnitedValue: return {c, static_cast<Anyval*>(as<sPair>(v)->_second)};
    default: break;
  }
  if (IsZeroNumber(v)) return {c, zero_unit()};
  return {c, dimensionless_unit()};
}

UnitResult UnitAnalyzer::AnalyzeUnits(const UnitContext& c, Anyval* expression) {
  unit_depends_on_value_ = false;
  lambda_depth = 0;
  const bool operand_flag = operand_flag_;
  operand_flag_ = false;
  try {
    UnitResult r = AnalyzeValueUnits(c, expression, 1);
    operand_flag_ = operand_flag;
    if (r.context.recursion == nullptr) return r;
    if (!unit_depends_on_value_) {
      bool met = false;
      Anyval* u = flatten_sequences(gc_, r.unit);
      u = PropagateDimless(gc_, u, &met, false);
      u = FlattenUnitChecks(gc_, u);
      r.unit = HoistRecursiveUnitChecks(gc_, u, r.context.recursion);
    } else {
      r.unit = replace_named_calls(gc_, r.unit, r.context.recursion);
    }
    return r;
  } catch (const CompileError& problem) {
    operand_flag_ = operand_flag;
    return {c, problem.error};
  } catch (const std::bad_alloc&) {
    // Not "dimensionless": a unit lost to a shortage of memory would be a wrong answer.
    operand_flag_ = operand_flag;
    return {c, value_of(sError_OutOfMemory)};
  } catch (...) {
    operand_flag_ = operand_flag;
    return {c, dimensionless_unit()};
  }
}

void UnitAnalyzer::ResetComponentTemps() {
  component_temps_ = nullptr;
  checks_needed_ = false;
}

Anyval* UnitAnalyzer::FindComponentTemp(const sCons* operands) const {
  for (const sCons* c = component_temps_; c != nullptr; c = c->_tl) {
    const sCons* pair = static_cast<const sCons*>(static_cast<const void*>(c->_hd));
    if (static_cast<const void*>(pair->_tl) == static_cast<const void*>(operands))
      return static_cast<Anyval*>(pair->_hd);
  }
  return nullptr;
}

bool UnitAnalyzer::IsComponentUnitRule(const sAnyval* function) const {
  if (!is_kind(function, Fun)) return false;
  const sXfnFuncInfo& record = as<sFunction>(function)->data;
  return record._Unit != nullptr && record._Unit->data.val != nullptr &&
         std::strncmp(record._Unit->data.val, "-special_case_UNIT", 18) == 0;
}

}  // namespace legacy
