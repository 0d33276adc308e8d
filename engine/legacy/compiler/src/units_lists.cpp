// Unit analysis of lists: the dispatch on a form's head and operand count, the rules of the
// core forms, the generic rule of applications with its folding of products and quotients,
// and the operand walks.
#include <cstdio>

#include "scope_stack.h"
#include "units_analyzer.h"
#include "units_forms.h"
#include "values/constants.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valueops/units.h"

namespace legacy {

using namespace units;

namespace {

const char* const COMPARISONS[] = {"-lthan", "-LTEQ", "-gthan", "-GTEQ", "-EQUALS", "-NOTEQUALS"};

bool is_comparison(const char* head) {
  for (const char* c : COMPARISONS)
    if (same(head, c)) return true;
  return false;
}

// "if", or "_FONT_<n>_if".
bool is_if_head(const char* head) {
  int consumed = 0;
  if (std::sscanf(head, "_FONT_%*d_%n", &consumed) >= 0 && consumed > 0) head += consumed;
  return same(head, "if");
}

// (-sum_op (x (y i lo) hi) body) and (-prod_op ...) over an index of their own are, as the
// translation has them, (-range_sum lo hi (-lambda (i) body)) and (-range_product ...); null
// for any other form.
Anyval* indexed_range_operator(ItsAllocator* gc, const char* head, Anyval* r, Anyval* body, int32_t location) {
  const bool sum = same(head, "-sum_op");
  if (headed(r, "-NUMERIC_EVAL") && count_of(cells_of(r)) == 2 && count_of(cells_of(nth(cells_of(r), 1))) == 3)
    r = nth(cells_of(r), 1);
  if ((!sum && !same(head, "-prod_op")) || count_of(cells_of(r)) != 3) return nullptr;
  Anyval* inner = nth(cells_of(r), 1);
  if (count_of(cells_of(inner)) != 3 || !is_kind(nth(cells_of(inner), 1), Id)) return nullptr;
  Anyval* lambda = list(gc, 0, {ident(gc, "-lambda"), list(gc, 0, {nth(cells_of(inner), 1)}), body});
  return list(gc, location,
              {ident(gc, sum ? "-range_sum" : "-range_product"), nth(cells_of(inner), 2), nth(cells_of(r), 2), lambda});
}

[[noreturn]] void raise(ItsAllocator* gc, const char* key, int32_t location) {
  throw CompileError{value_of(mkError(gc, key, 0, location))};
}

}  // namespace

UnitsResult UnitAnalyzer::AnalyzeElements(const UnitContext& c, const sCons* chain) {
  return AnalyzeChain(c, chain, 1);
}

// Of a block of statements only a lone one passes the option on; the others' values are dropped.
UnitsResult UnitAnalyzer::AnalyzeStatements(const UnitContext& c, const sCons* chain, int option) {
  return AnalyzeChain(c, chain, chain != nullptr && chain->_tl != nullptr ? 0 : option);
}

UnitsResult UnitAnalyzer::AnalyzeChain(const UnitContext& c, const sCons* chain, int element_option) {
  UnitContext at = c;
  Cons* units = nullptr;
  Cons** end = &units;
  for (; chain != nullptr; chain = chain->_tl) {
    UnitResult r = AnalyzeValueUnits(at, static_cast<Anyval*>(chain->_hd), element_option);
    at = r.context;
    *end = Cons::mk(gc_, r.unit, nullptr);
    end = reinterpret_cast<Cons**>(&(*end)->_tl);
  }
  return {at, units};
}

UnitsResult UnitAnalyzer::AnalyzeArguments(const UnitContext& c, const sCons* chain, bool matrix) {
  UnitContext at = c;
  Cons* units = nullptr;
  Cons** end = &units;
  for (; chain != nullptr; chain = chain->_tl) {
    Anyval* e = static_cast<Anyval*>(chain->_hd);
    Anyval* u = nullptr;
    if (is_kind(e, Id)) {
      UnitResult r = AnalyzeIdentifier(at, e, NameMode::Operand);
      at = r.context;
      u = r.unit;
    } else if (matrix && IsZeroNumber(e)) {
      u = zero_element_unit();
    } else {
      UnitResult r = AnalyzeValueUnits(at, e, 1);
      at = r.context;
      u = r.unit;
    }
    *end = Cons::mk(gc_, u, nullptr);
    end = reinterpret_cast<Cons**>(&(*end)->_tl);
  }
  return {at, units};
}

UnitResult UnitAnalyzer::AnalyzeList(const UnitContext& c, Anyval* form, int option) {
  sCons* cells = cells_of(form);
  const int32_t L = location_of(form);
  if (cells == nullptr || cells->_tl == nullptr) return {c, dimensionless_unit()};
  Anyval* head = static_cast<Anyval*>(cells->_hd);
  sCons* operands = cells->_tl;
  if (!is_kind(head, Id)) {
    UnitResult r = AnalyzeValueUnits(c, head, 1);
    UnitsResult args = AnalyzeArguments(c, operands, false);
    return {args.context, list_with_head(gc_, L, r.unit, args.units)};
  }
  const char* h = identifier_name(head);
  if (const char* suffix = SpecialCaseSuffix(c, h)) return AnalyzeSpecialCase(c, suffix, form, location_of(head));
  if (same(h, "-plot")) return {c, dimensionless_unit()};
  if (same(h, "-EvalBoolSequence")) return AnalyzeComparisonUnits(c, operands, L);
  const int n = count_of(operands);
  Anyval* a1 = nth(operands, 0);
  Anyval* a2 = nth(operands, 1);
  Anyval* a3 = nth(operands, 2);
  if (n == 1) {
    if (same(h, "-PARENS")) return AnalyzeValueUnits(c, a1, 1);
    if (same(h, "-vectorize")) {
      const bool kept = operand_flag_;
      operand_flag_ = true;
      UnitResult r = AnalyzeValueUnits(c, a1, 1);
      operand_flag_ = kept;
      return r;
    }
    if (same(h, "-COMPILE_LITERAL") || same(h, "-COMPILE_LITERAL_WITH_DEPS")) return {c, form};
    if (same(h, "-redef")) return {c, value_of(aRedef::mk(gc_, a1, true))};
    if (same(h, "-TOP_LEVEL_LAMBDA")) return AnalyzeValueUnits(c, a1, L != 0 ? 1 : 0);
    if (same(h, "-SYMBOLIC_EVAL")) return {c, value_of(sUnitZero)};
    if (same(h, "-sequence")) return AnalyzeSequence(c, a1, option);
  } else if (n == 2) {
    if (Anyval* indexed = indexed_range_operator(gc_, h, a1, a2, L)) return AnalyzeGeneric(c, indexed);
    if (is_comparison(h)) return AnalyzeValueUnits(c, RewriteChainedComparison(gc_, form, L), 1);
    if (same(h, "-plus") || same(h, "-sub")) return AnalyzeEqualOperandUnits(c, a1, a2, L);
    if (same(h, "-UnitSwitch")) return AnalyzeValueUnits(c, a1, 1);
    if (same(h, "-while")) return AnalyzeWhile(c, a1, a2, option);
    if (same(h, "-range")) return AnalyzeRange(c, a1, nullptr, a2, L);
    if (same(h, "-lambda")) return AnalyzeLambdaUnits(c, nullptr, a1, a2);
    if (same(h, "-SUBSCRIPT")) return AnalyzeSubscript(c, a1, a2);
    if (same(h, "-DEFINE")) return AnalyzeDefinitionUnits(c, form, a1, a2, L);
    if (same(h, "-localassign")) return AnalyzeLocalAssign(c, a1, a2);
    if (same(h, "-onerror")) return AnalyzeValueUnits(c, a1, 1);
    if (same(h, "-ifblock")) return AnalyzeBranchUnits(c, a1, a2, option);
    if (same(h, "-RANGE_TO_LOOP") || same(h, "-RANGE_TO_LOOP_LHS")) return AnalyzeValueUnits(c, a1, 1);
    // Elements over range variables: the unit of the element assignment, then of the name.
    if (same(h, "-RANGE_DEFINE") && is_kind(a1, List) && list_length(as<sList>(a1)->_list) == 3) {
      Anyval* root = static_cast<Anyval*>(as<sList>(a1)->_list->_tl->_hd);
      if (identifier_name(root) != nullptr) {
        Anyval* assign = list(gc_, L, {ident(gc_, "-localassign"), a1, a2});
        Anyval* name = value_of(aIdentifier::mk(gc_, identifier_name(root)));
        return AnalyzeValueUnits(c, list(gc_, L, {ident(gc_, "-sequence"), list(gc_, L, {assign, name})}), 1);
      }
    }
    if (same(h, "-and") || same(h, "-or")) return {c, value_of(sUnitZero)};
  } else if (n == 3) {
    if (same(h, "-lambda")) return AnalyzeLambdaUnits(c, a1, a2, a3);
    if (is_if_head(h)) return AnalyzeIf(c, a1, a2, a3);
    if (same(h, "-range")) return AnalyzeRange(c, a1, a2, a3, L);
    if (same(h, "-for")) return AnalyzeFor(c, a1, a2, a3);
  } else if (n == 9 && same(h, "-mkUnitedValue")) {
    return {c, value_of(ListToUnit(gc_, static_cast<Cons*>(operands->_tl)))};
  }
  return AnalyzeGeneric(c, form);
}

UnitResult UnitAnalyzer::AnalyzeGeneric(const UnitContext& c, Anyval* form) {
  sCons* cells = cells_of(form);
  const int32_t L = location_of(form);
  Anyval* head = static_cast<Anyval*>(cells->_hd);
  const char* h = identifier_name(head);
  UnitResult rule = AnalyzeIdentifier(c, head, NameMode::Head);
  const bool matrix = same(h, "-mkMatrix") || same(h, "-mkMatrixNotNested");
  UnitsResult args = AnalyzeArguments(rule.context, cells->_tl, matrix);
  Anyval* R = rule.unit;
  Cons* U = args.units;
  if (const char* r = identifier_name(R)) {
    const int n = count_of(U);
    if (same(r, "-StripUnit") && (AllUnits(U) || (U != nullptr && is_kind(U->_hd, Id))))
      return {args.context, dimensionless_unit()};
    if (same(r, "-EqDims"))
      return {args.context, n == 1 ? static_cast<Anyval*>(U->_hd) : list_with_head(gc_, L, R, U)};
    if ((same(r, "-DimsLikeDiv") || same(r, "-DimsLikeMult")) && n == 2) {
      Anyval* u1 = static_cast<Anyval*>(U->_hd);
      Anyval* u2 = static_cast<Anyval*>(U->_tl->_hd);
      const bool mult = same(r, "-DimsLikeMult");
      if (is_kind(u1, Unit) && is_kind(u2, Unit)) {
        aUnit* a = static_cast<aUnit*>(static_cast<void*>(u1));
        aUnit* b = static_cast<aUnit*>(static_cast<void*>(u2));
        return {args.context, value_of(mult ? DimsLikeMult(gc_, a, b) : DimsLikeDiv(gc_, a, b))};
      }
      if (IsDimensionlessUnit(u2)) return {args.context, u1};
      if (mult && IsDimensionlessUnit(u1)) return {args.context, u2};
    }
  }
  return {args.context, InlineUnitLambda(gc_, list_with_head(gc_, L, R, U))};
}

UnitResult UnitAnalyzer::AnalyzeIf(const UnitContext& c, Anyval* test, Anyval* then, Anyval* otherwise) {
  UnitResult uc = AnalyzeValueUnits(c, test, 1);
  UnitResult ut = AnalyzeValueUnits(uc.context, then, 1);
  if (is_named(otherwise, "-not_available")) return ut;
  UnitResult ue = AnalyzeValueUnits(ut.context, otherwise, 1);
  if (ut.context.recursion == nullptr && ue.context.recursion == nullptr)
    return {ue.context, list(gc_, 0, {ident(gc_, "-DimsLikeIf"), uc.unit, ut.unit, ue.unit})};
  return {ue.context, list(gc_, 0, {ident(gc_, "-EqDims"), ut.unit, ue.unit})};
}

UnitResult UnitAnalyzer::AnalyzeWhile(const UnitContext& c, Anyval* test, Anyval* body, int option) {
  UnitResult ut = AnalyzeValueUnits(c, test, 1);
  UnitResult ub = AnalyzeValueUnits(ut.context, body, option);
  return {ub.context, list(gc_, 0, {ident(gc_, "-sequence"), list(gc_, 0, {ut.unit, ub.unit})})};
}

UnitResult UnitAnalyzer::AnalyzeFor(const UnitContext& c, Anyval* variable, Anyval* range, Anyval* body) {
  if (!is_kind(variable, Id)) raise(gc_, keys::NOT_A_NAME, location_of(variable));
  UnitResult ur = AnalyzeValueUnits(c, range, 1);
  sLocalDef slot{};
  const bool fresh = !find_local(identifier_name(variable), &slot);
  if (fresh) declare_local(variable);
  UnitResult ub = AnalyzeValueUnits(ur.context, body, 1);
  Anyval* first = list(gc_, 0, {ident(gc_, fresh ? "-localassign" : "-EqDims"), variable, ur.unit});
  return {ub.context, list(gc_, 0, {ident(gc_, "-sequence"), list(gc_, 0, {first, ub.unit})})};
}

UnitResult UnitAnalyzer::AnalyzeRange(const UnitContext& c, Anyval* a, Anyval* m, Anyval* b, int32_t L) {
  const bool a0 = IsZeroNumber(a);
  const bool b0 = IsZeroNumber(b);
  Anyval* eq = value_of(eqdims_sUnIdent);
  if (m != nullptr) {
    UnitResult ua = AnalyzeValueUnits(c, a, 1);
    UnitResult um = AnalyzeValueUnits(ua.context, m, 1);
    UnitResult ub = AnalyzeValueUnits(um.context, b, 1);
    if (a0 && b0) return AnalyzeValueUnits(c, m, 1);
    if (a0) return {ub.context, list(gc_, L, {eq, um.unit, ub.unit})};
    if (b0) return {ub.context, list(gc_, L, {eq, ua.unit, um.unit})};
    return {ub.context, list(gc_, L, {eq, ua.unit, um.unit, ub.unit})};
  }
  UnitResult ua = AnalyzeValueUnits(c, a, 1);
  UnitResult ub = AnalyzeValueUnits(ua.context, b, 1);
  if (!a0 && !b0) return {ub.context, list(gc_, L, {ident(gc_, "-EqDims"), ua.unit, ub.unit})};
  if (!a0) return {c, ua.unit};
  if (!b0) return {ub.context, ub.unit};
  return {c, value_of(sUnitZero)};
}

UnitResult UnitAnalyzer::AnalyzeLocalAssign(const UnitContext& c, Anyval* target, Anyval* value) {
  Anyval* root = target;
  while (headed(root, "-SUBSCRIPT")) root = nth(cells_of(root), 1);
  if (!is_kind(root, Id)) raise(gc_, "IllegalLValue", 0);
  Resolved found;
  const bool resolved = ResolveName(c, identifier_name(root), NameMode::AssignRoot, &found);
  if (!resolved || found.unit != nullptr || found.constant) declare_local(root);
  Cons* indices = nullptr;
  for (Anyval* t = target; !is_kind(t, Id); t = nth(cells_of(t), 1))
    for (const sCons* i = cells_of(nth(cells_of(t), 2)); i != nullptr; i = i->_tl)
      indices = Cons::mk(gc_, static_cast<Anyval*>(i->_hd), indices);
  Anyval* analysed = value;
  if (indices != nullptr)
    analysed = list(gc_, 0, {ident(gc_, "-sequence"),
                             list(gc_, 0, {list_with_head(gc_, 0, ident(gc_, "-VDimless"), indices), value})});
  if (resolved && found.local) return AnalyzeValueUnits(c, analysed, 1);
  UnitResult uv = AnalyzeValueUnits(c, analysed, 1);
  if (resolved && found.global != nullptr) declare_local(root);
  UnitResult ux = AnalyzeValueUnits(uv.context, root, 1);
  return {uv.context, list(gc_, 0, {ident(gc_, "-localassign"), ux.unit, uv.unit})};
}

UnitResult UnitAnalyzer::AnalyzeSequence(const UnitContext& c, Anyval* statements, int option) {
  UnitsResult s = AnalyzeStatements(c, cells_of(statements), option);
  return {s.context, list(gc_, 0, {ident(gc_, "-sequence"), chain_list(gc_, s.units)})};
}

UnitResult UnitAnalyzer::AnalyzeSubscript(const UnitContext& c, Anyval* matrix, Anyval* subscripts) {
  UnitResult um = AnalyzeValueUnits(c, matrix, 1);
  if (!is_kind(subscripts, List)) raise(gc_, "invalid subscript operation", 0);
  UnitsResult us = AnalyzeElements(c, cells_of(subscripts));
  Anyval* checks = list_with_head(gc_, 0, ident(gc_, "-VDimless"), us.units);
  return {c, list(gc_, 0, {ident(gc_, "-sequence"), list(gc_, 0, {checks, um.unit})})};
}

}  // namespace legacy
