// Unit rules of the special forms: unit lambdas and their inlining, branches, definitions,
// equal-operand rules and chained comparisons.
#include "scope_stack.h"
#include "units_analyzer.h"
#include "units_forms.h"
#include "values/constants.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace legacy {

using namespace units;

namespace units {
void enter_unit_lambda();
void leave_unit_lambda();
}  // namespace units

namespace {

[[noreturn]] void raise(ItsAllocator* gc, const char* key, int32_t location) {
  throw CompileError{value_of(mkError(gc, key, 0, location))};
}

bool acceptable_option(const sAnyval* o) {
  return is_named(o, "-IgnoreVectorizeOp") || is_named(o, "-LocalScoping");
}

bool acceptable_options(const sAnyval* o) {
  if (o == nullptr || acceptable_option(o)) return true;
  if (!is_kind(o, List)) return false;
  for (const sCons* c = cells_of(o); c != nullptr; c = c->_tl)
    if (!acceptable_option(c->_hd)) return false;
  return true;
}

// `body` with each identifier of `params` replaced by the matching argument.
Anyval* substitute(ItsAllocator* gc, Anyval* body, const sCons* params, const sCons* args) {
  if (is_kind(body, Id)) {
    for (const sCons* p = params, *a = args; p != nullptr && a != nullptr; p = p->_tl, a = a->_tl)
      if (same(identifier_name(p->_hd), identifier_name(body))) return static_cast<Anyval*>(a->_hd);
    return body;
  }
  if (is_kind(body, APair)) {
    const sPair* pair = as<sPair>(body);
    Anyval* first = substitute(gc, static_cast<Anyval*>(pair->_first), params, args);
    Anyval* second = substitute(gc, static_cast<Anyval*>(pair->_second), params, args);
    if (first == pair->_first && second == pair->_second) return body;
    return value_of(aPair::mk(gc, first, second));
  }
  if (!is_kind(body, List)) return body;
  Cons* cells = nullptr;
  Cons** end = &cells;
  bool changed = false;
  for (const sCons* c = cells_of(body); c != nullptr; c = c->_tl) {
    Anyval* e = substitute(gc, static_cast<Anyval*>(c->_hd), params, args);
    changed = changed || e != c->_hd;
    *end = Cons::mk(gc, e, nullptr);
    end = reinterpret_cast<Cons**>(&(*end)->_tl);
  }
  return changed ? chain_list(gc, cells, location_of(body)) : body;
}

}  // namespace

Anyval* SimplifyUnitExpression(ItsAllocator* gc, Anyval* v) {
  if (!is_kind(v, List) || cells_of(v) == nullptr) return v;
  sCons* cells = cells_of(v);
  if (headed(v, "-sequence") && is_kind(nth(cells, 1), List)) {
    Cons* statements = nullptr;
    Cons** end = &statements;
    for (const sCons* s = cells_of(nth(cells, 1)); s != nullptr; s = s->_tl) {
      *end = Cons::mk(gc, SimplifyUnitExpression(gc, static_cast<Anyval*>(s->_hd)), nullptr);
      end = reinterpret_cast<Cons**>(&(*end)->_tl);
    }
    return list(gc, location_of(v), {static_cast<Anyval*>(cells->_hd), chain_list(gc, statements)});
  }
  if (headed(cells->_hd, "-lambda")) return InlineUnitLambda(gc, v);
  if (headed(v, "-EqDims")) {
    if (count_of(cells) == 2) return static_cast<Anyval*>(cells->_tl->_hd);
    return chain_list(gc, static_cast<Cons*>(cells), location_of(v));
  }
  return v;
}

Anyval* InlineUnitLambda(ItsAllocator* gc, Anyval* application) {
  sCons* cells = cells_of(application);
  if (cells == nullptr || !headed(cells->_hd, "-lambda")) return application;
  const sCons* lambda = cells_of(cells->_hd);
  // (-lambda P B) or (-lambda O P B).
  const int parts = count_of(lambda);
  Anyval* P = nth(lambda, parts == 4 ? 2 : 1);
  Anyval* B = nth(lambda, parts == 4 ? 3 : 2);
  const int32_t L = location_of(application);
  const sCons* params = cells_of(P);
  const sCons* args = cells->_tl;
  int i = 0;
  for (const sCons* p = params; p != nullptr; p = p->_tl, ++i) {
    if (!is_named(p->_hd, "-REST")) continue;
    if (p->_tl == nullptr || p->_tl->_tl != nullptr) raise(gc, keys::CANNOT_BE_DEFINED, 0);
    if (count_of(args) < i) raise(gc, keys::TOO_FEW_ARGUMENTS, L);
    Cons* new_params = nullptr;
    Cons* new_args = nullptr;
    Cons** pe = &new_params;
    Cons** ae = &new_args;
    const sCons* a = args;
    for (const sCons* q = params; q != p; q = q->_tl, a = a->_tl) {
      *pe = Cons::mk(gc, static_cast<Anyval*>(q->_hd), nullptr);
      pe = reinterpret_cast<Cons**>(&(*pe)->_tl);
      *ae = Cons::mk(gc, static_cast<Anyval*>(a->_hd), nullptr);
      ae = reinterpret_cast<Cons**>(&(*ae)->_tl);
    }
    *pe = Cons::mk(gc, static_cast<Anyval*>(p->_tl->_hd), nullptr);
    *ae = Cons::mk(gc, list_with_head(gc, 0, ident(gc, "-mkListAllowAllUnits"), static_cast<Cons*>(const_cast<sCons*>(a))), nullptr);
    params = new_params;
    args = new_args;
    break;
  }
  const int np = count_of(params);
  const int na = count_of(args);
  if (np == na) return SimplifyUnitExpression(gc, substitute(gc, B, params, args));
  raise(gc, na < np ? keys::TOO_FEW_ARGUMENTS : keys::TOO_MANY_ARGUMENTS, L);
}

namespace {

bool is_relation(const sAnyval* v) {
  static const char* const OPS[] = {"-lthan", "-LTEQ", "-gthan", "-GTEQ", "-EQUALS", "-NOTEQUALS"};
  const char* h = head_of(v);
  if (h == nullptr || count_of(cells_of(v)) != 3) return false;
  for (const char* op : OPS)
    if (same(h, op)) return true;
  return false;
}

void collect_relation(ItsAllocator* gc, const sAnyval* r, Cons** operands, Cons** ops) {
  const sCons* cells = cells_of(r);
  Anyval* a = nth(cells, 1);
  Anyval* b = nth(cells, 2);
  for (Anyval* x : {b, a}) {
    if (is_relation(x))
      collect_relation(gc, x, operands, ops);
    else
      *operands = Cons::mk(gc, x, *operands);
  }
  *ops = Cons::mk(gc, list(gc, 0, {ident(gc, "-EVAL_LITERAL"), static_cast<Anyval*>(cells->_hd)}), *ops);
}

}  // namespace

Anyval* RewriteChainedComparison(ItsAllocator* gc, Anyval* relation, int32_t L) {
  if (!is_relation(relation)) return relation;
  Cons* operands = nullptr;
  Cons* ops = nullptr;
  collect_relation(gc, relation, &operands, &ops);
  Anyval* op_list = list_with_head(gc, L, ident(gc, "-mkList"), ops);
  Anyval* numeric = list(gc, 0, {ident(gc, "-NUMERIC_EVAL"), op_list});
  return list_with_head(gc, L, ident(gc, "-EvalBoolSequence"), Cons::mk(gc, numeric, operands));
}

UnitResult UnitAnalyzer::AnalyzeLambdaUnits(const UnitContext& c, Anyval* options, Anyval* params, Anyval* body) {
  const bool kept_operand = operand_flag_;
  const bool kept_depends = unit_depends_on_value_;
  if (!acceptable_options(options) || !is_kind(params, List)) raise(gc_, keys::CANNOT_BE_DEFINED, 0);
  for (const sCons* p = cells_of(params); p != nullptr; p = p->_tl)
    if (!is_kind(p->_hd, Id)) raise(gc_, keys::CANNOT_BE_DEFINED, 0);
  units::enter_unit_lambda();
  UnitResult b{c, nullptr};
  try {
    ScopeEntered scope(cells_of(params));
    b = AnalyzeValueUnits(c, body, 1);
  } catch (...) {
    units::leave_unit_lambda();
    operand_flag_ = kept_operand;
    unit_depends_on_value_ = kept_depends;
    throw;
  }
  units::leave_unit_lambda();
  operand_flag_ = kept_operand;
  unit_depends_on_value_ = kept_depends;
  Anyval* head = ident(gc_, "-lambda");
  Anyval* unit = options == nullptr ? list(gc_, 0, {head, params, b.unit}) : list(gc_, 0, {head, options, params, b.unit});
  UnitContext out = c;
  out.recursion = b.context.recursion;
  return {out, unit};
}

UnitResult UnitAnalyzer::AnalyzeBranchUnits(const UnitContext& c, Anyval* pairs, Anyval* otherwise, int option) {
  UnitContext at = c;
  Cons* firsts = nullptr;
  Cons* seconds = nullptr;
  Cons** fe = &firsts;
  Cons** se = &seconds;
  if (is_kind(pairs, List)) {
    for (const sCons* p = cells_of(pairs); p != nullptr; p = p->_tl) {
      const sAnyval* pair = p->_hd;
      Anyval* first = nullptr;
      Anyval* second = nullptr;
      if (is_kind(pair, APair)) {
        first = static_cast<Anyval*>(as<sPair>(pair)->_first);
        second = static_cast<Anyval*>(as<sPair>(pair)->_second);
      } else if (is_kind(pair, List) && count_of(cells_of(pair)) == 2) {
        first = nth(cells_of(pair), 0);
        second = nth(cells_of(pair), 1);
      } else {
        break;
      }
      UnitResult us = AnalyzeValueUnits(at, second, 1);
      UnitResult uf = AnalyzeValueUnits(us.context, first, 1);
      at = uf.context;
      *se = Cons::mk(gc_, us.unit, nullptr);
      se = reinterpret_cast<Cons**>(&(*se)->_tl);
      *fe = Cons::mk(gc_, uf.unit, nullptr);
      fe = reinterpret_cast<Cons**>(&(*fe)->_tl);
    }
  }
  Anyval* H = option == 1 ? value_of(eqdims_sUnIdent) : ident(gc_, "-StripUnit");
  if (!is_named(otherwise, "-not_available")) {
    UnitResult uo = AnalyzeValueUnits(at, otherwise, 1);
    at = uo.context;
    *fe = Cons::mk(gc_, uo.unit, nullptr);
  }
  Cons* statements = append(gc_, seconds, Cons::mk(gc_, list_with_head(gc_, 0, H, firsts), nullptr));
  return {at, list(gc_, 0, {ident(gc_, "-sequence"), chain_list(gc_, statements)})};
}

namespace {

bool is_function_definition(const sAnyval* form) {
  if (!headed(form, "-DEFINE") || count_of(cells_of(form)) != 3) return false;
  const sAnyval* v = nth(cells_of(form), 2);
  if (is_named(v, "-lambda")) return true;
  if (headed(v, "-UnitSwitch")) {
    const sAnyval* inner = nth(cells_of(v), 1);
    return is_kind(inner, List) && is_function_definition(inner);
  }
  return false;
}

}  // namespace

UnitResult UnitAnalyzer::AnalyzeDefinitionUnits(const UnitContext& c, Anyval* form, Anyval* target, Anyval* value,
                                                int32_t L) {
  if (headed(target, "-mkMatrix") && (headed(value, "-mkMatrix") || headed(value, "-mkMatrixNotNested"))) {
    defining_function = false;
    UnitsResult us = AnalyzeElements(c, cells_of(value)->_tl);
    const sCons* elements = us.units != nullptr && us.units->_tl != nullptr ? us.units->_tl->_tl : nullptr;
    return {us.context, list_with_head(gc_, L, ident(gc_, "-mkList"), static_cast<Cons*>(const_cast<sCons*>(elements)))};
  }
  if (headed(target, "-mkMatrix") && headed(value, "-Solve")) {
    defining_function = false;
    UnitsResult us = AnalyzeElements(c, cells_of(value)->_tl);
    return {us.context, list_with_head(gc_, L, ident(gc_, "-DimsLikeSolveHack"), us.units)};
  }
  if (headed(target, "-SUBSCRIPT")) {
    UnitResult uv = AnalyzeValueUnits(c, value, 1);
    Anyval* M = nth(cells_of(target), 1);
    Anyval* I = nth(cells_of(target), 2);
    if (!is_kind(M, Id) || !is_kind(I, List)) return uv;
    UnitResult um = AnalyzeIdentifier(uv.context, M, NameMode::MatrixTarget);
    UnitsResult ui = AnalyzeElements(um.context, cells_of(I));
    Anyval* checks = list_with_head(gc_, location_of(I), ident(gc_, "-VDimless"), ui.units);
    Anyval* eq = list(gc_, L, {ident(gc_, "-EqDims"), um.unit, uv.unit});
    return {ui.context, list(gc_, L, {ident(gc_, "-sequence"), list(gc_, L, {checks, eq})})};
  }
  if (is_function_definition(form)) defining_function = true;
  return AnalyzeValueUnits(c, value, 1);
}

UnitResult UnitAnalyzer::AnalyzeEqualOperandUnits(const UnitContext& c, Anyval* a, Anyval* b, int32_t L) {
  const bool a0 = IsZeroNumber(a);
  const bool b0 = IsZeroNumber(b);
  if (a0 && b0) return {c, dimensionless_unit()};
  if (a0) return AnalyzeValueUnits(c, b, 1);
  if (b0) return AnalyzeValueUnits(c, a, 1);
  UnitResult ua = AnalyzeValueUnits(c, a, 1);
  UnitResult ub = AnalyzeValueUnits(ua.context, b, 1);
  return {ub.context, list(gc_, L, {ident(gc_, "-EqDims"), ua.unit, ub.unit})};
}

UnitResult UnitAnalyzer::AnalyzeComparisonUnits(const UnitContext& c, const sCons* operands, int32_t L) {
  // The operators travel first, as (-NUMERIC_EVAL (-mkList ...)): no operand.
  if (operands != nullptr && headed(operands->_hd, "-NUMERIC_EVAL")) operands = operands->_tl;
  int nonzero = 0;
  for (const sCons* o = operands; o != nullptr; o = o->_tl)
    if (!IsZeroNumber(o->_hd)) ++nonzero;
  if (count_of(operands) < 2 || nonzero <= 1) return {c, dimensionless_unit()};
  UnitContext at = c;
  Anyval* acc = nullptr;
  for (const sCons* o = operands; o != nullptr; o = o->_tl) {
    if (IsZeroNumber(o->_hd)) continue;
    UnitResult u = AnalyzeValueUnits(at, static_cast<Anyval*>(o->_hd), 1);
    at = u.context;
    acc = acc == nullptr ? list(gc_, L, {ident(gc_, "-EqDims"), u.unit}) : list(gc_, L, {ident(gc_, "-EqDims"), acc, u.unit});
  }
  return {at, list(gc_, L, {ident(gc_, "-EqDimsDimless"), acc})};
}

}  // namespace legacy
