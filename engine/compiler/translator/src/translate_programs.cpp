// Programs: lambdas, local definitions and assignments, loops, conditionals, error traps and
// sequences, with the local names they bind on the scope stack.
#include <cstdio>
#include <cstring>
#include <ostream>

#include "compiler/compile_state.h"
#include "core/opcode_values.h"
#include "translator_rules.h"
#include "valuehelpers/debug_output.h"
#include "valuehelpers/engine_values.h"
#include "values/message_keys.h"
#include "valueops/replacer.h"

namespace {

// Sets the two lambda options from the options operand; "cannot be defined" for anything else.
void read_lambda_options(Compiler& c, Anyval* options, uint8_t& ignore_vectorize,
                         uint8_t& local_scoping) {
  ignore_vectorize = 0;
  local_scoping = 0;
  if (options == nullptr) return;
  auto take = [&](const sAnyval* option) {
    if (is_named(option, "-IgnoreVectorizeOp"))
      ignore_vectorize = 1;
    else if (is_named(option, "-LocalScoping"))
      local_scoping = 1;
    else
      TranslatorRules::raise(c, keys::CANNOT_BE_DEFINED, 0);
  };
  if (is_kind(options, Id)) {
    take(options);
  } else if (is_kind(options, List)) {
    for (const sCons* o = as<sList>(options)->_list; o != nullptr; o = o->_tl) take(o->_hd);
  } else {
    TranslatorRules::raise(c, keys::CANNOT_BE_DEFINED, 0);
  }
}

// The name a local assignment binds: the target itself, or the base of a subscript or column
// reference; null for any other target.
aIdentifier* base_name(Anyval* target) {
  while (is_kind(target, List)) {
    const sCons* cells = as<sList>(target)->_list;
    if (cells == nullptr || cells->_tl == nullptr) return nullptr;
    if (!is_named(cells->_hd, "-SUBSCRIPT") && !is_named(cells->_hd, "-colref")) return nullptr;
    target = static_cast<Anyval*>(cells->_tl->_hd);
  }
  return is_kind(target, Id) ? as<aIdentifier>(target) : nullptr;
}

// Rounds a number operand of a matrix literal to the nearest count; false for a non-number.
bool literal_count(const sAnyval* v, int64_t& count) {
  if (!is_kind(v, Num)) return false;
  const double d = as<sComplex>(v)->data.rp + 0.5;
  if (!(d > -1e9 && d < 1e9)) return false;
  count = static_cast<int64_t>(d);
  return true;
}

// The assignment to a matrix literal, (-localassign (-mkMatrix r c e ...) value), written out
// as assignments of the elements of a temporary.
Anyval* expand_matrix_assignment(Compiler& c, Anyval* target, Anyval* value, int32_t location) {
  ItsAllocator* gc = c.allocator();
  const sCons* cells = is_kind(target, List) ? as<sList>(target)->_list : nullptr;
  int64_t rows = 0;
  int64_t cols = 0;
  if (cells == nullptr || !is_named(cells->_hd, "-mkMatrix") || cells->_tl == nullptr ||
      cells->_tl->_tl == nullptr || !literal_count(cells->_tl->_hd, rows) ||
      !literal_count(cells->_tl->_tl->_hd, cols) || rows < 0 || cols < 0 ||
      rows * cols > list_length(cells->_tl->_tl->_tl))
    TranslatorRules::raise(c, keys::CANNOT_BE_DEFINED, location);

  char name[32];
  std::snprintf(name, sizeof name, "-templocal%d", next_matrix_number());
  Anyval* temporary = value_of(aIdentifier::mk(gc, name));
  Replacer replacer(gc);

  // (S0 S1 ... Sk T), built back to front.
  Cons* statements = Cons::mk(gc, temporary, nullptr);
  const sCons* elements = cells->_tl->_tl->_tl;
  Cons* reversed = nullptr;
  for (int64_t i = 0; i < rows; ++i) {
    for (int64_t j = 0; j < cols; ++j, elements = elements->_tl) {
      Anyval* s = replacer.Replace(
          "(%localassign %replace0 ( %SUBSCRIPT %replace1 ((%plus %replace2 ORIGIN) (%plus "
          "%replace3 ORIGIN)))  )",
          4, static_cast<Anyval*>(elements->_hd), temporary,
          value_of(make_number(gc, static_cast<double>(i), 0)),
          value_of(make_number(gc, static_cast<double>(j), 0)));
      reversed = Cons::mk(gc, s, reversed);
    }
  }
  for (const sCons* s = reversed; s != nullptr; s = s->_tl)
    statements = Cons::mk(gc, static_cast<Anyval*>(s->_hd), statements);
  Anyval* first = list_of(gc, cons_list_of(gc, 3, value_of(aIdentifier::mk(gc, "-localassign")),
                                           temporary, value),
                          0);
  statements = Cons::mk(gc, first, statements);
  Anyval* expansion = replacer.Replace("(%sequence %replace0 ) ", 1, list_of(gc, statements, 0));

  if (debug_switch() != 0) {
    std::ostream& out = debug_output();
    out << "Expanded crapola: ";
    expansion->printf(out, 0);
    out << std::endl;
  }
  return c.translate(expansion);
}

}  // namespace

Anyval* TranslatorRules::lambda(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* options = f.n == 3 ? f.operand(0) : nullptr;
  Anyval* params = f.operand(f.n - 2);
  Anyval* body = f.operand(f.n - 1);

  Restore<uint8_t> keep_ignore(c.ignore_vectorize_);
  Restore<uint8_t> keep_scoping(c.local_scoping_);
  read_lambda_options(c, options, c.ignore_vectorize_, c.local_scoping_);

  if (!is_kind(params, List)) raise(c, keys::CANNOT_BE_DEFINED, 0);
  for (const sCons* p = as<sList>(params)->_list; p != nullptr; p = p->_tl)
    if (!is_kind(p->_hd, Id)) raise(c, keys::CANNOT_BE_DEFINED, location_of(params));
  for (const sCons* p = as<sList>(params)->_list; p != nullptr; p = p->_tl)
    if (is_named(p->_hd, "-PLACEHOLDER")) raise(c, keys::MISSING_OPERAND, location_of(p->_hd));

  ScopeStack& scope = ScopeStack::current();
  scope.open();
  // Fresh parameters of the same names and locations, in request order.
  Cons* fresh = nullptr;
  for (const sCons* p = as<sList>(params)->_list; p != nullptr; p = p->_tl) {
    const auto* id = as<aIdentifier>(p->_hd);
    fresh = Cons::mk(gc, value_of(aIdentifier::mk(gc, static_cast<const aString*>(id->_name), id->_error)), fresh);
  }
  fresh = engine_cons_reverse_copy(gc, fresh);

  bool rest = false;
  int counted = 0;
  for (const sCons* p = fresh; p != nullptr; p = p->_tl) {
    if (is_named(p->_hd, "-REST")) {
      if (p->_tl == nullptr || p->_tl->_tl != nullptr) raise(c, keys::CANNOT_BE_DEFINED, 0);
      rest = true;
      continue;
    }
    scope.push(as<aIdentifier>(p->_hd));
    ++counted;
  }

  Anyval* translated = c.translate(body);

  const int total = scope.count_open();
  const uint32_t flags =
      (c.ignore_vectorize_ ? LAMBDA_IGNORE_VECTORIZE : 0) | (rest ? LAMBDA_REST_PARAMETER : 0);
  Cons* reversed_params = nullptr;
  for (const sCons* p = fresh; p != nullptr; p = p->_tl)
    if (!is_named(p->_hd, "-REST"))
      reversed_params = Cons::mk(gc, value_of(scope.find(as<sIdentifier>(p->_hd))), reversed_params);
  Cons* parameters = engine_cons_reverse_copy(gc, reversed_params);
  Cons* locals = nullptr;
  for (int k = total - counted; k > 0; --k) locals = Cons::mk(gc, value_of(scope.pop()), locals);

  aLambda* result = aLambda::mk(gc, parameters, translated, body, nullptr, total, 0, flags, locals);
  scope.pop_open();
  scope.pop();
  return value_of(result);
}

Anyval* TranslatorRules::let(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* definitions = f.operand(0);
  if (!is_kind(definitions, List)) raise(c, keys::NO_DEFN_LIST_IN_LET, 0);
  ScopeStack& scope = ScopeStack::current();
  const int before = scope.size();
  scope.open();

  Cons* reversed = nullptr;
  for (const sCons* d = as<sList>(definitions)->_list; d != nullptr; d = d->_tl) {
    Anyval* definition = static_cast<Anyval*>(d->_hd);
    if (!is_kind(definition, List)) raise(c, keys::NO_LIST_IN_DEFN, 0);
    if (list_length(as<sList>(definition)->_list) != 2)
      raise(c, keys::DEFN_LIST_LENGTH_NOT_2, location_of(definition));
    const sCons* pair = as<sList>(definition)->_list;
    if (!is_kind(pair->_hd, Id)) raise(c, keys::LHS_OF_DEFN_NOT_IDENTIFIER, 0);
    Anyval* name = static_cast<Anyval*>(pair->_hd);
    Anyval* source = static_cast<Anyval*>(pair->_tl->_hd);
    scope.push(as<aIdentifier>(name));
    Defn* record = Defn::mk(gc, name, source);
    record->_compiled_value = c.translate(source);
    reversed = Cons::mk(gc, reinterpret_cast<Anyval*>(record), reversed);
  }
  Cons* chain = engine_cons_reverse_copy(gc, reversed);

  Anyval* body = c.translate(f.operand(1));
  const int added = scope.size() - before;
  Anyval* result = chain == nullptr ? body : value_of(aLet::mk(gc, chain, body, added));
  scope.pop_open();
  scope.pop();
  return result;
}

Anyval* TranslatorRules::local_assign(Compiler& c, const Form& f) {
  Anyval* target = f.operand(0);
  Anyval* value = f.operand(1);
  aIdentifier* base = base_name(target);
  if (base == nullptr) return expand_matrix_assignment(c, target, value, f.location);

  ScopeStack& scope = ScopeStack::current();
  aIdentifier* local = scope.find(base);
  Anyval* translated_value = c.translate(value);
  if (local == nullptr) scope.push(base);
  Anyval* translated_target = c.translate(target);
  return value_of(aLocalAssign::mk(c.allocator_, translated_target, translated_value));
}

Anyval* TranslatorRules::for_loop(Compiler& c, const Form& f) {
  Anyval* variable = f.operand(0);
  if (!is_kind(variable, Id) || is_named(variable, "-PLACEHOLDER"))
    raise(c, keys::NOT_A_NAME, location_of(variable));
  Anyval* range = c.translate(f.operand(1));
  ScopeStack& scope = ScopeStack::current();
  aIdentifier* entry = scope.find(as<aIdentifier>(variable));
  if (entry == nullptr) entry = scope.push(as<aIdentifier>(variable));
  Anyval* body = c.translate(f.operand(2));
  Anyval* stop = f.n == 4 ? c.translate(f.operand(3)) : nullptr;
  return value_of(aFor::mk(c.allocator_, value_of(entry), range, body, stop));
}

Anyval* TranslatorRules::while_loop(Compiler& c, const Form& f) {
  Anyval* test = c.translate(f.operand(0));
  Anyval* body = c.translate(f.operand(1));
  return value_of(aWhile::mk(c.allocator_, test, body));
}

Anyval* TranslatorRules::conditional(Compiler& c, const Form& f) {
  Anyval* condition = c.translate(f.operand(0));
  Anyval* then_part = c.translate(f.operand(1));
  Anyval* else_part = c.translate(f.operand(2));
  return value_of(new_opcode_value(c.allocator_, condition, then_part, else_part, f.location));
}

Anyval* TranslatorRules::if_block(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Anyval* equations = f.operand(0);
  if (!is_kind(equations, List)) raise(c, keys::ARGUMENT_TO_SEQUENCE, 0);
  Cons* reversed = nullptr;
  for (const sCons* e = as<sList>(equations)->_list; e != nullptr; e = e->_tl) {
    const sAnyval* entry = e->_hd;
    // Each equation is (value condition); the condition is translated first.
    const sAnyval* value = nullptr;
    const sAnyval* condition = nullptr;
    if (is_kind(entry, APair)) {
      value = as<sPair>(entry)->_first;
      condition = as<sPair>(entry)->_second;
    } else if (is_kind(entry, List) && list_length(as<sList>(entry)->_list) == 2) {
      value = as<sList>(entry)->_list->_hd;
      condition = as<sList>(entry)->_list->_tl->_hd;
    } else {
      break;
    }
    Anyval* test = c.translate(static_cast<Anyval*>(const_cast<sAnyval*>(condition)));
    Anyval* statement = c.translate(static_cast<Anyval*>(const_cast<sAnyval*>(value)));
    reversed = Cons::mk(gc, value_of(aPair::mk(gc, statement, test)), reversed);
  }
  Anyval* otherwise = c.translate(f.operand(1));
  return value_of(aIfBlock::mk(gc, engine_cons_reverse_copy(gc, reversed), otherwise));
}

Anyval* TranslatorRules::on_error(Compiler& c, const Form& f) {
  Anyval* guarded = c.translate(f.operand(0));
  Anyval* handler = c.translate(f.operand(1));
  return value_of(aOnError::mk(c.allocator_, guarded, handler));
}

Anyval* TranslatorRules::return_form(Compiler& c, const Form& f) {
  return value_of(aReturn::mk(c.allocator_, c.translate(f.operand(0))));
}

Anyval* TranslatorRules::sequence(Compiler& c, const Form& f) {
  Anyval* statements = f.operand(0);
  if (!is_kind(statements, List)) raise(c, keys::ARGUMENT_TO_SEQUENCE, f.location);
  return value_of(aSequence::mk(c.allocator_, c.translate_arguments(as<sList>(statements)->_list)));
}

Anyval* TranslatorRules::first_operand(Compiler& c, const Form& f) {
  return c.translate(f.operand(0));
}
