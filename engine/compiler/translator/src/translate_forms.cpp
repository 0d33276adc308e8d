// The translator's spine: the dispatcher, the form table, the general application, names and
// function values.
#include <cstdio>
#include <cstring>

#include "compiler/compile_state.h"
#include "compiler/name_marks.h"
#include "core/builtin_lookup.h"
#include "translator_rules.h"
#include "valuehelpers/engine_values.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

// ---- shared helpers ---------------------------------------------------------------------

Anyval* Form::operand(int k) const {
  const sCons* c = operands;
  for (; c != nullptr && k > 0; --k) c = c->_tl;
  return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr;
}

int32_t location_of(const sAnyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return 0;
  switch (v->type) {
    case List:
    case GraphicsList: return as<sList>(v)->_error;
    case Id: return as<sIdentifier>(v)->_error;
    case App: return as<sApply>(v)->_error;
    case Err: return as<sError>(v)->_error;
    default: return 0;
  }
}

const char* without_font_prefix(const char* name) {
  int consumed = 0;
  std::sscanf(name, "_FONT_%*d_%n", &consumed);
  return name + consumed;
}

Cons* appended(ItsAllocator* gc, const sCons* chain, Anyval* last) {
  Cons* first = nullptr;
  Cons* tail = nullptr;
  for (; chain != nullptr; chain = chain->_tl) {
    Cons* cell = Cons::mk(gc, static_cast<Anyval*>(chain->_hd), nullptr);
    if (tail == nullptr)
      first = cell;
    else
      tail->_tl = cell;
    tail = cell;
  }
  Cons* end = Cons::mk(gc, last, nullptr);
  if (tail == nullptr) return end;
  tail->_tl = end;
  return first;
}

Anyval* list_of(ItsAllocator* gc, Cons* chain, int32_t location) {
  return value_of(aList::mk(gc, chain, location));
}

void TranslatorRules::raise(Compiler& c, const char* key, int32_t location, int argno) {
  throw CompileError(mkError(c.allocator_, key, argno, location));
}

// ---- the form table ---------------------------------------------------------------------

namespace {

struct FormRow {
  int n;
  const char* head;
  FormRule rule;
};

using R = TranslatorRules;

// Rows in the order they are tried within one operand count. "if" is compared after its font
// prefix; comparison heads with two operands go through the chain rewrite first.
constexpr FormRow FORM_TABLE[] = {
    {1, "-PARENS", R::parens},
    {1, "-CompileError", R::compile_error},
    {1, "-COMPILE_LITERAL", R::compile_literal},
    {1, "-COMPILE_LITERAL_WITH_DEPS", R::compile_literal_with_deps},
    {1, "-EVAL_LITERAL", R::eval_literal},
    {1, "-FUNC_LITERAL", R::func_literal},
    {1, "-return", R::return_form},
    {1, "-sequence", R::sequence},
    {1, "-TOP_LEVEL_LAMBDA", R::first_operand},
    {1, "-SYMBOLIC_EVAL", R::symbolic_eval},
    {1, "-SYMBOLIC_QUOTE", R::symbolic_quote},
    {1, "-SYMBOLIC_OPTIMIZE", R::symbolic_optimize},
    {1, "-NUMERIC_EVAL", R::numeric_eval},
    {1, "-POP_MODE", R::pop_mode},
    {1, "-vectorize", R::vectorize},
    {1, "-RAW_ERROR", R::raw_error},
    {1, "-MATRIX_DEF", R::matrix_def},
    {1, "-RANGE_LOOP_PROTECT", R::range_loop_protect},
    {2, "-UnitSwitch", R::unit_switch},
    {2, "-symbolic_switch", R::symbolic_switch},
    {2, "-SUBSCRIPT", R::subscript},
    {2, "-colref", R::column_reference},
    {2, "-and", R::logical},
    {2, "-or", R::logical},
    {2, "-RANGE_TO_LOOP", R::first_operand},
    {2, "-RANGE_TO_LOOP_LHS", R::first_operand},
    {2, "-ifblock", R::if_block},
    {2, "-lambda", R::lambda},
    {2, "-let", R::let},
    {2, "-localassign", R::local_assign},
    {2, "-onerror", R::on_error},
    {2, "-while", R::while_loop},
    {2, "-range", R::range},
    {2, "-sum_op", R::iterated},
    {2, "-prod_op", R::iterated},
    {2, "-RANGE_LOOP_PROTECT", R::range_loop_protect_names},
    {2, "-ENV", R::in_environment},
    {3, "-lambda", R::lambda},
    {3, "if", R::conditional},
    {3, "-for", R::for_loop},
    {3, "-range", R::range},
    {4, "-for", R::for_loop},
    {5, "-for", R::range_for_loop},
    {9, "-mkUnitedValue", R::united_value},
    {22, "-plot", R::plot},
};

}  // namespace

FormRule TranslatorRules::rule_for(const Form& f) {
  const char* name = identifier_name(f.head);
  if (name == nullptr) return nullptr;
  const char* unprefixed = without_font_prefix(name);
  for (const FormRow& row : FORM_TABLE) {
    if (row.n != f.n) continue;
    const char* text = std::strcmp(row.head, "if") == 0 ? unprefixed : name;
    if (std::strcmp(text, row.head) == 0) return row.rule;
  }
  return nullptr;
}

// ---- the dispatcher -----------------------------------------------------------------------

Anyval* Compiler::translate(Anyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return v;
  switch (v->type) {
    case List: return translate_form(v);
    case Id: return translate_name(as<aIdentifier>(v), NameKind::Plain, 0);
    case APair: {
      Anyval* first = translate(static_cast<Anyval*>(as<sPair>(v)->_first));
      Anyval* second = translate(static_cast<Anyval*>(as<sPair>(v)->_second));
      return value_of(aPair::mk(allocator_, first, second));
    }
    case UnitedValue: {
      const auto* p = as<sPair>(v);
      if (!engine_initialised()) return translate(static_cast<Anyval*>(p->_first));
      Anyval* unit = translate(static_cast<Anyval*>(p->_second));
      Anyval* value = translate(static_cast<Anyval*>(p->_first));
      return value_of(aUnitedValue::mk(allocator_, unit, value));
    }
    case BigComplex:
      return value_of(aSymbolicSwitch::mk(allocator_, v, big_number_to_complex(allocator_, v)));
    default: return v;
  }
}

Anyval* Compiler::translate_form(Anyval* list) {
  const auto* l = as<sList>(list);
  if (l->_list == nullptr) return value_of(make_number(allocator_, 0, 0));
  Form f{list, static_cast<Anyval*>(l->_list->_hd), nullptr, static_cast<Cons*>(l->_list->_tl),
         list_length(l->_list->_tl), l->_error};
  if (is_kind(f.head, Id)) {
    f.head_id = as<aIdentifier>(f.head);
    const char* name = f.head_id->name();
    if (name != nullptr && std::strcmp(without_font_prefix(name), "if") == 0) {
      if (f.n < 3) TranslatorRules::raise(*this, keys::TOO_FEW_ARGUMENTS, f.location);
      if (f.n > 3) TranslatorRules::raise(*this, keys::TOO_MANY_ARGUMENTS, f.location);
    }
    if (f.n == 2)
      if (Anyval* chain = TranslatorRules::comparison_chain(*this, f)) return translate(chain);
    if (FormRule rule = TranslatorRules::rule_for(f)) return rule(*this, f);
  }
  return TranslatorRules::application(*this, f.head, f.operands, f.location);
}

Cons* Compiler::translate_arguments(const sCons* chain) {
  Cons* first = nullptr;
  Cons* last = nullptr;
  for (; chain != nullptr; chain = chain->_tl) {
    Cons* cell = Cons::mk(allocator_, translate(static_cast<Anyval*>(chain->_hd)), nullptr);
    if (last == nullptr)
      first = cell;
    else
      last->_tl = cell;
    last = cell;
  }
  return first;
}

Anyval* TranslatorRules::application(Compiler& c, Anyval* head, const sCons* operands,
                                     int32_t location) {
  if (is_named(head, "-DoSketch") || is_named(head, "READBIN"))
    operands = appended(c.allocator_, operands, value_of(CWD_sUnIdent));
  Anyval* function = is_kind(head, Id)
                         ? c.translate_name(as<aIdentifier>(head), Compiler::NameKind::Function,
                                            location)
                         : c.translate(head);
  Cons* arguments = c.translate_arguments(operands);
  return value_of(aApply::mk(c.allocator_, function, arguments, location));
}

// ---- one-operand literal forms -------------------------------------------------------------

Anyval* TranslatorRules::parens(Compiler& c, const Form& f) { return c.translate(f.operand(0)); }

Anyval* TranslatorRules::compile_error(Compiler& c, const Form& f) {
  Anyval* carried = f.operand(0);
  if (is_kind(carried, Err)) throw CompileError(as<aError>(carried));
  XfnCallContext ctx{c.allocator_, nullptr};
  throw CompileError(mkError1(&ctx, carried));
}

Anyval* TranslatorRules::compile_literal(Compiler& c, const Form& f) {
  return value_of(aEvalLiteral::mk(c.allocator_, f.operand(0)));
}

Anyval* TranslatorRules::compile_literal_with_deps(Compiler& c, const Form& f) {
  c.translate(f.operand(0));  // only for the free names it reads
  return value_of(aEvalLiteral::mk(c.allocator_, f.operand(0)));
}

Anyval* TranslatorRules::eval_literal(Compiler& c, const Form& f) {
  return value_of(aEvalLiteral::mk(c.allocator_, c.translate(f.operand(0))));
}

Anyval* TranslatorRules::func_literal(Compiler& c, const Form& f) {
  Anyval* x = f.operand(0);
  if (is_kind(x, Id)) return c.translate_name(as<aIdentifier>(x), Compiler::NameKind::Function, 0);
  return c.translate(x);
}

Anyval* TranslatorRules::united_value(Compiler& c, const Form& f) {
  return c.translate(f.operand(0));
}

// ---- names -------------------------------------------------------------------------------

Anyval* Compiler::translate_name(aIdentifier* x, NameKind kind, int32_t location) {
  const char* name = x->name() != nullptr ? x->name() : "";
  if (std::strcmp(name, "-not_available") == 0)
    return value_of(aEvalLiteral::mk(allocator_, value_of(x)));
  if (std::strcmp(name, "-PLACEHOLDER") == 0)
    TranslatorRules::raise(*this, keys::MISSING_OPERAND, x->_error);
  if (std::strcmp(name, "-STATIC_ENV") == 0) return value_of(sComplexOne);
  if (std::strcmp(name, "..") == 0) return value_of(x);
  if (std::strcmp(name, "-break") == 0) return value_of(aBreak::mk(allocator_));
  if (std::strcmp(name, "-continue") == 0) return value_of(aContinue::mk(allocator_));

  if (kind != NameKind::NoLocal)
    if (aIdentifier* local = ScopeStack::current().find(x)) return value_of(local);

  if (closure_compilation_in_progress()) {
    sXfnFuncInfo* info = nullptr;
    if (SUCCEEDED(lookup_function_info(nullptr, name, &info)) && info != nullptr)
      return translate_function_value(aFunction::mk(allocator_, *info, nullptr), location);
    return unresolved_name(x);
  }

  const bool symbolic = symbolic_mode();
  aIdentifier* marked = x;
  if (symbolic) marked = add_mark(allocator_, marked, NameMark::s);
  if (kind == NameKind::Function) marked = add_mark(allocator_, marked, NameMark::f);
  if (Environment* env = environment()) {
    Anyval* found = env->lookup(marked->name());
    if (symbolic && is_kind(found, Id)) found = nullptr;
    if (found != nullptr) {
      if (!is_kind(found, Fun)) return found;
      auto* function = as<aFunction>(found);
      const sString* english = function->data.english_name;
      const bool escape_symbol =
          english != nullptr && english->data.val != nullptr &&
          std::strcmp(english->data.val, "\\e") == 0;
      if (!(symbolic && escape_symbol)) return translate_function_value(function, location);
    }
  }
  return unresolved_name(marked);
}

// A name translated once more (a form whose parts were translated already) keeps the marks it
// has: the evaluator takes off one of each.
static aIdentifier* name_marked_once(ItsAllocator* gc, aIdentifier* x, NameMark mark) {
  const char* name = x->name() != nullptr ? x->name() : "";
  if (strip_mark(gc, name, mark) != name) return x;
  return add_mark(gc, x, mark);
}

Anyval* Compiler::unresolved_name(aIdentifier* x) {
  if (range_loop_protection_) {
    const char* name = x->name() != nullptr ? x->name() : "";
    const bool protected_already = strip_mark(allocator_, name, NameMark::r) != name ||
                                   strip_mark(allocator_, name, NameMark::rf) != name;
    const bool listed = protected_names_ == nullptr || protected_names_->count(name) != 0;
    if (!protected_already)
      x = add_mark(allocator_, x, listed ? NameMark::r : NameMark::rf);
  }
  if (raw_error_) x = name_marked_once(allocator_, x, NameMark::re);
  if (matrix_definition_) x = name_marked_once(allocator_, x, NameMark::md);
  for (const sCons* c = free_names(); c != nullptr; c = c->_tl)
    if (is_named(c->_hd, x->name() != nullptr ? x->name() : ""))
      return static_cast<Anyval*>(c->_hd);
  *free_name_cell_ = Cons::mk(allocator_, value_of(x), free_names());
  return value_of(x);
}

// ---- function values ---------------------------------------------------------------------

Anyval* Compiler::translate_function_value(aFunction* f, int32_t location) {
  const sCons* hidden = f->data._hidden_args;
  if (f->_arity == 0 || hidden == nullptr) return value_of(f);
  int m = f->_arity - list_length(hidden);
  if (m < 0) m = 0;

  // The call's tail (p1 ... pm i1 ... ik) is built back to front; params shares its front.
  Cons* tail = engine_cons_reverse_copy(allocator_, engine_cons_reverse_copy(allocator_, hidden));
  Cons* reversed_params = nullptr;
  for (int k = 0; k < m; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "-templocal%d", next_wrapper_number());
    reversed_params =
        Cons::mk(allocator_, value_of(aIdentifier::mk(allocator_, name)), reversed_params);
  }
  Cons* params = nullptr;
  for (const sCons* p = reversed_params; p != nullptr; p = p->_tl) {
    tail = Cons::mk(allocator_, static_cast<Anyval*>(p->_hd), tail);
    params = Cons::mk(allocator_, static_cast<Anyval*>(p->_hd), params);
  }
  Anyval* callee = value_of(f);
  if (symbolic_mode()) {
    const sString* english = f->data.english_name;
    callee = value_of(aSymbolicExpression::mk(
        allocator_, english != nullptr && english->data.val != nullptr ? english->data.val : "",
        0));
  }
  Cons* call = Cons::mk(allocator_, callee, tail);

  Cons* form = cons_list_of(allocator_, 4, value_of(lambda_sUnIdent),
                            value_of(aIdentifier::mk(allocator_, "-IgnoreVectorizeOp")),
                            list_of(allocator_, params, 0), list_of(allocator_, call, location));
  return translate(list_of(allocator_, form, 0));
}
