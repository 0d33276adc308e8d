// Unit analysis of identifiers: a local stands for itself, an earlier global for the unit of
// its value at run time, a built-in function for its unit rule, a unit name for its unit and a
// built-in constant for the dimensionless unit.
#include <cstdio>

#include "core/core_units.h"
#include "legacy/builtin_constants.h"
#include "legacy/global_flags.h"
#include "scope_stack.h"
#include "translation.h"
#include "units_analyzer.h"
#include "units_forms.h"
#include "valueops/parse_anyval.h"
#include "values/constants.h"
#include "values/identifier_tables.h"

namespace legacy {

using namespace units;

namespace {

// The nearest entry from `from` backwards that defines `name`.
GlobalList* defined_from(sGlobalList* from, const char* name) {
  for (sGlobalList* g = from; g != nullptr; g = g->_prev) {
    if (defines(g->_global, name)) return static_cast<GlobalList*>(g);
  }
  return nullptr;
}

}  // namespace

sXfnFuncInfo* UnitAnalyzer::builtin(const UnitContext& c, const char* name) const {
  IFunctionManager* functions = c.functions != nullptr ? c.functions : functions_;
  sXfnFuncInfo* record = nullptr;
  if (functions == nullptr || FAILED(functions->LookupV(name, &record, 9))) return nullptr;
  return record;
}

Anyval* UnitAnalyzer::unit_named(const char* name) const {
  if (units_ == nullptr || unit_system_ == NO_UNITS) return nullptr;
  sUnit found{Unit, nullptr, {}};
  double magnitude = 0;
  if (units_->getsunit(unit_system_, name, &found, &magnitude) != S_OK) return nullptr;
  return value_of(aUnit::mk(gc_, found._powers));
}

bool UnitAnalyzer::ResolveName(const UnitContext& c, const char* name, NameMode mode, Resolved* out) {
  *out = Resolved{};
  sLocalDef slot{};
  if (find_local(name, &slot)) {
    if (mode != NameMode::Head) {
      out->local = true;
      return true;
    }
    out->builtin = builtin(c, name);
    if (out->builtin == nullptr) {
      out->local = true;
      return true;
    }
  }
  GlobalList* at = c.position;
  if (defining_function && mode == NameMode::Head) {
    out->builtin = builtin(c, name);
    // A recursive call finds the function being defined; a built-in of that name does not.
    out->global = out->builtin == nullptr ? defined_from(at, name) : defined_from(at != nullptr ? at->_prev : nullptr, name);
    if (out->global != nullptr) return true;
    out->builtin = nullptr;
  } else if (at != nullptr) {
    out->global = defined_from(at->_prev, name);
    if (out->global != nullptr) return true;
  }
  switch (mode) {
    case NameMode::Value:
    case NameMode::Operand:
      if ((out->unit = unit_named(name)) != nullptr) return true;
      if ((out->builtin = builtin(c, name)) != nullptr) return true;
      break;
    case NameMode::MatrixTarget: return false;
    default:
      if (mode != NameMode::AssignRoot && (out->builtin = builtin(c, name)) != nullptr) return true;
      if ((out->unit = unit_named(name)) != nullptr) return true;
      break;
  }
  if (is_builtin_constant(name)) {
    out->constant = true;
    return true;
  }
  return false;
}

UnitResult UnitAnalyzer::AnalyzeIdentifier(const UnitContext& c, Anyval* id, NameMode mode) {
  const char* name = identifier_name(id);
  const int32_t L = location_of(id);
  if (same(name, "..") || same(name, "-break") || same(name, "-continue") || same(name, "-DYNAMIC_ENV"))
    return {c, dimensionless_unit()};
  if (same(name, "-STATIC_ENV")) return {c, id};
  Resolved found;
  bool ok = ResolveName(c, name, mode, &found);
  int font = 0;
  int consumed = 0;
  if (!ok && std::sscanf(name, "_FONT_%d_%n", &font, &consumed) == 1 && consumed > 0 && name[consumed] != '\0') {
    Resolved bare;
    if (ResolveName(c, name + consumed, mode, &bare) && (bare.unit != nullptr || bare.builtin != nullptr || bare.constant)) {
      bare.local = false;
      bare.global = nullptr;
      found = bare;
      ok = true;
    }
  }
  // A symbolic menu command applies its own unit rule; without one its result keeps the unit of
  // its operand.
  const char* command_rule = nullptr;
  if (!ok && mode == NameMode::Head && SymbolicCommandUnitRule(name, &command_rule))
    return {c, ident(gc_, command_rule != nullptr ? command_rule : "-EqDims")};
  if (!ok) return {c, mode == NameMode::MatrixTarget ? zero_unit() : id};
  if (found.local) return {c, id};
  if (found.global != nullptr) {
    if (found.global == c.position && defining_function) {
      UnitContext with = c;
      with.recursion = Cons::mk(gc_, id, c.recursion);
      return {with, id};
    }
    aIdentifier* bound = aIdentifier::mk(gc_, name, found.global, nullptr, 0);
    bound->_idtype = ID_GLOBAL;
    Anyval* literal = list(gc_, 0, {ident(gc_, "-EVAL_LITERAL"), value_of(bound)});
    return {c, list(gc_, 0, {ident(gc_, mode == NameMode::MatrixTarget ? "-ExtractMatrixUnit" : "-ExtractUnit"), literal})};
  }
  if (found.builtin != nullptr) {
    const sString* rule = found.builtin->_Unit;
    if (rule == nullptr || rule->data.val == nullptr || std::strncmp(rule->data.val, "-special_case", 13) == 0)
      return {c, value_of(vdimless_sUnIdent)};
    Anyval* parsed = parseAnyval(gc_, static_cast<const aString*>(rule), L);
    return {c, parsed != nullptr ? parsed : value_of(vdimless_sUnIdent)};
  }
  if (found.unit != nullptr) return {c, found.unit};
  return {c, dimensionless_unit()};
}

}  // namespace legacy
