// Evaluation modes and operator rewrites: symbolic and numeric evaluation, element-wise mode,
// raw errors and matrix definitions, switches, logical operators, chained comparisons,
// subscripts and column references.
#include <cstring>

#include "translator_rules.h"
#include "valuehelpers/engine_values.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valuetemplates/template_reader.h"

namespace {

constexpr const char* COMPARISON_HEADS[] = {"-lthan", "-LTEQ",   "-gthan",
                                            "-GTEQ",  "-EQUALS", "-NOTEQUALS"};

bool is_comparison_head(const sAnyval* v) {
  for (const char* head : COMPARISON_HEADS)
    if (is_named(v, head)) return true;
  return false;
}

// Walks a nest of two-operand comparisons: operators front to back from the outermost, operands
// left to right. False when c is no such comparison.
bool walk_comparisons(ItsAllocator* gc, const sAnyval* c, Cons*& operators, Cons*& operands) {
  if (!is_kind(c, List)) return false;
  const sCons* cells = as<sList>(c)->_list;
  if (cells == nullptr || !is_comparison_head(cells->_hd) || list_length(cells->_tl) != 2)
    return false;
  Anyval* a = static_cast<Anyval*>(cells->_tl->_hd);
  Anyval* b = static_cast<Anyval*>(cells->_tl->_tl->_hd);
  if (!walk_comparisons(gc, b, operators, operands)) operands = Cons::mk(gc, b, operands);
  if (!walk_comparisons(gc, a, operators, operands)) operands = Cons::mk(gc, a, operands);
  operators = Cons::mk(
      gc, value_of(aEvalLiteral::mk(gc, static_cast<Anyval*>(cells->_hd))), operators);
  return true;
}

// A subscript element in numeric mode: ".." itself, else (-originate e ORIGIN) at e's location.
Anyval* originated(ItsAllocator* gc, Anyval* e) {
  if (is_named(e, "..")) return value_of(dotdot_sUnIdent);
  Cons* form = cons_list_of(gc, 3, value_of(originate_sUnIdent), e,
                            value_of(aIdentifier::mk(gc, "ORIGIN")));
  return list_of(gc, form, location_of(e));
}

Cons* originated_chain(ItsAllocator* gc, const sCons* elements) {
  Cons* reversed = nullptr;
  for (; elements != nullptr; elements = elements->_tl)
    reversed = Cons::mk(gc, originated(gc, static_cast<Anyval*>(elements->_hd)), reversed);
  return engine_cons_reverse_copy(gc, reversed);
}

}  // namespace

// ---- evaluation forms ----------------------------------------------------------------------

Anyval* TranslatorRules::evaluation(Compiler& c, const Form& f, int32_t mode, int flags) {
  c.modes_.push_back(mode);
  struct Pop {
    std::deque<int32_t>& modes;
    ~Pop() { modes.pop_back(); }
  } pop{c.modes_};
  Anyval* x = c.translate(f.operand(0));
  if (mode == 0) return value_of(aSymbolicEval::mk(c.allocator_, x, static_cast<char>(flags)));
  return value_of(aNumericEval::mk(c.allocator_, x));
}

Anyval* TranslatorRules::symbolic_eval(Compiler& c, const Form& f) { return evaluation(c, f, 0, 1); }
Anyval* TranslatorRules::symbolic_quote(Compiler& c, const Form& f) {
  return evaluation(c, f, 0, 3);
}
Anyval* TranslatorRules::symbolic_optimize(Compiler& c, const Form& f) {
  return evaluation(c, f, 0, 5);
}
Anyval* TranslatorRules::numeric_eval(Compiler& c, const Form& f) { return evaluation(c, f, 1, 0); }

Anyval* TranslatorRules::pop_mode(Compiler& c, const Form& f) {
  return value_of(aPopMode::mk(c.allocator_, c.translate(f.operand(0))));
}

Anyval* TranslatorRules::vectorize(Compiler& c, const Form& f) {
  Restore<uint8_t> keep(c.elementwise_);
  c.elementwise_ = 1;
  return value_of(aVectorize::mk(c.allocator_, c.translate(f.operand(0))));
}

Anyval* TranslatorRules::raw_error(Compiler& c, const Form& f) {
  Restore<uint8_t> keep(c.raw_error_);
  c.raw_error_ = 1;
  return c.translate(f.operand(0));
}

Anyval* TranslatorRules::matrix_def(Compiler& c, const Form& f) {
  Restore<uint8_t> keep(c.matrix_definition_);
  c.matrix_definition_ = 1;
  return c.translate(f.operand(0));
}

// (-ENV env x): x translated with its names looked up in env, an environment value; a null env
// (a lambda compiled without one) keeps the current environment.
Anyval* TranslatorRules::in_environment(Compiler& c, const Form& f) {
  Anyval* env = f.operand(0);
  if (env == nullptr) return c.translate(f.operand(1));
  Environment* environment = environment_of(env);
  if (environment == nullptr) raise(c, keys::BAD_GLOBAL_ENV, 0);
  Restore<Environment*> keep(*c.environment_cell_);
  *c.environment_cell_ = environment;
  return c.translate(f.operand(1));
}

// ---- switches and logical operators --------------------------------------------------------

Anyval* TranslatorRules::symbolic_switch(Compiler& c, const Form& f) {
  return c.translate(f.operand(c.symbolic_mode() ? 0 : 1));
}

Anyval* TranslatorRules::unit_switch(Compiler& c, const Form& f) {
  c.translate(f.operand(0));  // only for the free names it reads
  return c.translate(f.operand(1));
}

Anyval* TranslatorRules::logical(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  const bool is_and = is_named(f.head, "-and");
  Anyval* a = f.operand(0);
  Anyval* b = f.operand(1);
  Anyval* rebuilt = nullptr;
  if (c.elementwise_) {
    Anyval* op = value_of(aIdentifier::mk(gc, is_and ? "-and_func" : "-or_func"));
    rebuilt = list_of(gc, cons_list_of(gc, 3, op, a, b), f.location);
  } else {
    // The second operand is passed unevaluated, for short-circuit evaluation.
    Anyval* op = value_of(aIdentifier::mk(gc, is_and ? "-and_op" : "-or_op"));
    Anyval* p = value_of(aIdentifier::mk(gc, "-foobarvar", f.location));
    Anyval* lambda = list_of(
        gc,
        cons_list_of(gc, 3, value_of(aIdentifier::mk(gc, "-lambda", f.location)),
                     list_of(gc, cons_list_of(gc, 1, p), f.location), b),
        f.location);
    rebuilt = list_of(gc, cons_list_of(gc, 3, op, a, lambda), f.location);
  }
  return c.translate_form(rebuilt);
}

// ---- chained comparisons -------------------------------------------------------------------

Anyval* TranslatorRules::comparison_chain(Compiler& c, const Form& f) {
  if (!is_comparison_head(f.head)) return nullptr;
  ItsAllocator* gc = c.allocator_;
  Cons* operators = nullptr;
  Cons* operands = nullptr;
  if (!walk_comparisons(gc, f.list, operators, operands) || list_length(operators) < 2)
    return nullptr;
  Anyval* list_form = list_of(gc, Cons::mk(gc, value_of(mkList_sUnIdent), operators), f.location);
  Anyval* numeric = list_of(gc, cons_list_of(gc, 2, value_of(numeric_eval_sUnIdent), list_form), 0);
  Cons* cells = Cons::mk(gc, value_of(EvalBoolSequence_sUnIdent), Cons::mk(gc, numeric, operands));
  return list_of(gc, cells, f.location);
}

// ---- subscripts and column references ------------------------------------------------------

Anyval* TranslatorRules::subscript(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* m = f.operand(0);
  Anyval* s = f.operand(1);
  if (c.symbolic_mode() && is_kind(s, List)) {
    Cons* reversed = nullptr;
    for (const sCons* e = as<sList>(s)->_list; e != nullptr; e = e->_tl) {
      Anyval* element = static_cast<Anyval*>(e->_hd);
      Anyval* converted = is_named(element, "..")
                              ? value_of(aSymbolicExpression::mk(gc, "MAT_COL", 0))
                              : anyval_format(gc, "(-sub %a ORIGIN)", element);
      reversed = Cons::mk(gc, converted, reversed);
    }
    return c.translate(anyval_format(gc, "(-symbolic_subscript %a ORIGIN ^%c)", m,
                                     engine_cons_reverse_copy(gc, reversed)));
  }
  if (!is_kind(s, List)) raise(c, keys::SUBSCRIPT_LIST_NOT_FOUND, 0);
  Anyval* matrix = c.translate(m);
  const sCons* elements = as<sList>(s)->_list;
  if (list_length(elements) > 2) raise(c, keys::TOO_MANY_SUBSCRIPTS, f.location);
  Cons* indices = c.translate_arguments(originated_chain(gc, elements));
  return value_of(
      aSubscript::mk(gc, matrix, aList::mk(gc, indices, as<sList>(s)->_error), f.location));
}

Anyval* TranslatorRules::column_reference(Compiler& c, const Form& f) {
  if (c.symbolic_mode()) return application(c, f.head, f.operands, f.location);
  ItsAllocator* gc = c.allocator_;
  Cons* operands = Cons::mk(gc, f.operand(0), originated_chain(gc, f.operands->_tl));
  return application(c, f.head, operands, f.location);
}
