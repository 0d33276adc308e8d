// Translation of an entry's source into the core form: names are bound, special forms become
// their records, everything else becomes an application.
#include <cstdio>
#include <cstring>

#include "core/core_units.h"
#include "legacy/builtin_constants.h"
#include "legacy/compiler.h"
#include "legacy/global_flags.h"
#include "legacy/op_codes.h"
#include "scope_stack.h"
#include "translation.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

// The forms whose evaluation this engine does not have yet: their translation is an error
// value at the form's location.
const char* const LATER_FORMS[] = {"-plot"};

}  // namespace

void fail(ItsAllocator* gc, const char* key, int32_t location) {
  throw CompileError{value_of(mkError(gc, key, 0, location))};
}

// The nearest entry before `entry` that defines `name`.
GlobalList* defining_entry(GlobalList* entry, const char* name) {
  for (sGlobalList* g = entry != nullptr ? entry->_prev : nullptr; g != nullptr; g = g->_prev) {
    if (defines(g->_global, name)) return static_cast<GlobalList*>(g);
  }
  return nullptr;
}


// A global found for a name, bound as a global identifier; the entry records the dependency
// unless the global is the entry itself.
Anyval* global_identifier(Translation& t, const char* name, GlobalList* global, int32_t location) {
  aIdentifier* id = aIdentifier::mk(t.gc, name, global, nullptr, location);
  id->_idtype = ID_GLOBAL;
  if (global != t.entry) {
    add_once(t.gc, &t.entry->_global->_dependencies, value_of(global));
    add_once(t.gc, &global->_global->_dependants, value_of(t.entry));
  }
  return value_of(id);
}


// The entry being compiled when it defines `name` (a function calling itself); definitions
// further down are not visible.
GlobalList* own_entry(GlobalList* entry, const char* name) {
  return entry != nullptr && defines(entry->_global, name) ? entry : nullptr;
}

namespace {

// A built-in constant or function of that name (the only meanings a font-prefixed name takes
// from its bare name).
Anyval* builtin_meaning(Translation& t, const char* name, int32_t location) {
  if (Anyval* builtin = classic_builtin(t.gc, t.functions, name)) return builtin;
  if (is_builtin_constant(name)) {
    aIdentifier* id = aIdentifier::mk(t.gc, name, location);
    id->_idtype = ID_CONSTANT;
    return value_of(id);
  }
  return nullptr;
}

// A unit name of the unit system in force: its magnitude (the unit is the unit expression's).
Anyval* unit_magnitude(Translation& t, const char* name) {
  if (t.unit_names.units == nullptr || t.unit_names.system == 0) return nullptr;
  sUnit unit{Unit, nullptr, {}};
  double magnitude = 0;
  if (t.unit_names.units->getsunit(t.unit_names.system, name, &unit, &magnitude) != S_OK) return nullptr;
  return value_of(make_number(t.gc, magnitude, 0));
}

Anyval* lookup_name(Translation& t, const char* name, Position position, int32_t location) {
  // A local answers, except in function position where a built-in of that name wins.
  sLocalDef slot{};
  if (find_local(name, &slot) &&
      (position != Position::Function || classic_builtin(t.gc, t.functions, name) == nullptr))
    return value_of(aIdentifier::mk(t.gc, name, slot, location));
  if (GlobalList* above = defining_entry(t.entry, name)) return global_identifier(t, name, above, location);
  // A unit name: before built-ins as a value, after them as a function. A value computes with
  // its magnitude and stands for itself in symbolic mode (the unit part reads the magnitude).
  if (position == Position::Value)
    if (Anyval* magnitude = unit_magnitude(t, name))
      return t.unit_part ? magnitude
                         : value_of(aSymbolicSwitch::mk(t.gc, value_of(aIdentifier::mk(t.gc, name, location)),
                                                        magnitude));
  if (Anyval* builtin = builtin_meaning(t, name, location)) return builtin;
  if (position != Position::Function) return nullptr;
  // A function named like a unit calls itself.
  if (GlobalList* own = own_entry(t.entry, name)) return global_identifier(t, name, own, location);
  return unit_magnitude(t, name);
}

}  // namespace

namespace {

Anyval* translate_name(Translation& t, Anyval* v, Position position);

}  // namespace

Anyval* translate_identifier(Translation& t, Anyval* v, Position position) {
  Anyval* translated = translate_name(t, v, position);
  if (position == Position::Value && !t.unit_part)
    if (Anyval* wrapped = builtin_value_form(t, translated)) return translate(t, wrapped);
  // A global read by a unit expression stands for the unit of its value.
  if (t.unit_part && is_kind(translated, Id) && as<sIdentifier>(translated)->_idtype == ID_GLOBAL)
    as<sIdentifier>(translated)->_idtype = ID_GLOBAL_UNIT;
  return translated;
}

namespace {

Anyval* translate_name(Translation& t, Anyval* v, Position position) {
  const char* name = identifier_name(v);
  const int32_t location = as<sIdentifier>(v)->_error;
  if (std::strcmp(name, "-PLACEHOLDER") == 0) fail(t.gc, keys::MISSING_OPERAND, location);
  if (std::strcmp(name, "..") == 0 || std::strcmp(name, "-not_available") == 0) return v;
  if (std::strcmp(name, "-break") == 0) return value_of(aBreak::mk(t.gc));
  if (std::strcmp(name, "-continue") == 0) return value_of(aContinue::mk(t.gc));
  // The entry being compiled, as a value (solve blocks read their ERR through it).
  if (std::strcmp(name, "-STATIC_ENV") == 0)
    return t.entry != nullptr ? reinterpret_cast<Anyval*>(t.entry) : value_of(sComplexZero);
  if (Anyval* found = lookup_name(t, name, position, location)) return found;
  // A font-prefixed name takes only a built-in meaning from its bare name.
  int font = 0;
  int consumed = 0;
  if (std::sscanf(name, "_FONT_%d_%n", &font, &consumed) == 1 && consumed > 0 && name[consumed] != '\0')
    if (Anyval* builtin = builtin_meaning(t, name + consumed, location)) return builtin;
  if (GlobalList* own = own_entry(t.entry, name)) return global_identifier(t, name, own, location);
  // Bound to nothing: an error when read; a definition of the name made above compiles it again.
  add_once(t.gc, &t.entry->_global->_unresolved, value_of(aIdentifier::mk(t.gc, name, location)));
  aIdentifier* id = aIdentifier::mk(t.gc, name, location);
  id->_idtype = ID_FREE;
  return value_of(id);
}

}  // namespace

Cons* translate_chain(Translation& t, const sCons* c) {
  if (c == nullptr) return nullptr;
  Anyval* head = translate(t, static_cast<Anyval*>(c->_hd));
  return Cons::mk(t.gc, head, translate_chain(t, c->_tl));
}

namespace {

// The operand (counted from 0) of a run-time unit rule that receives a value, not a unit: the
// exponent of a power and the index of a root, the operand of an absolute value (a square
// matrix's determinant has its unit to the matrix's order), the order of an n-th derivative.
// -1 for any other head.
int value_operand_of(const char* head) {
  if (std::strcmp(head, "-DimsLikePower") == 0 || std::strcmp(head, "-DimsLikeRoot") == 0) return 1;
  if (std::strcmp(head, "-AbsUnit") == 0 || std::strcmp(head, "-DimsLikeNDeriv") == 0) return 0;
  return -1;
}

// The operands of a unit expression's application; the one that receives a value reads a
// global's value where every other reads the global's unit (a local of a unit expression holds
// a unit either way).
Cons* translate_unit_rule_operands(Translation& t, const sCons* c, int value_operand) {
  if (c == nullptr) return nullptr;
  Anyval* head = nullptr;
  if (value_operand == 0) {
    t.unit_part = false;
    head = translate(t, static_cast<Anyval*>(c->_hd));
    t.unit_part = true;
  } else {
    head = translate(t, static_cast<Anyval*>(c->_hd));
  }
  return Cons::mk(t.gc, head, translate_unit_rule_operands(t, c->_tl, value_operand - 1));
}

}  // namespace

namespace {

// The lambda option bytes: set by "-IgnoreVectorizeOp" from a lambda's options.
uint32_t lambda_options(Translation& t, const sAnyval* options) {
  if (options == nullptr) return 0;
  uint32_t flags = 0;
  auto take = [&](const sAnyval* o) {
    if (is_named(o, "-IgnoreVectorizeOp"))
      flags |= LAMBDA_IGNORE_VECTORIZE;
    else if (!is_named(o, "-LocalScoping"))
      fail(t.gc, keys::CANNOT_BE_DEFINED, 0);
  };
  if (is_kind(options, Id)) {
    take(options);
  } else if (is_kind(options, List)) {
    for (const sCons* c = as<sList>(options)->_list; c != nullptr; c = c->_tl) take(c->_hd);
  } else {
    fail(t.gc, keys::CANNOT_BE_DEFINED, 0);
  }
  return flags;
}

// (-lambda params body) or (-lambda options params body); "-REST" before the last parameter
// makes it collect the surplus arguments.
Anyval* translate_lambda(Translation& t, const sCons* rest) {
  const int n = list_length(rest);
  if (n != 2 && n != 3) fail(t.gc, keys::CANNOT_BE_DEFINED, 0);
  uint32_t flags = n == 3 ? lambda_options(t, rest->_hd) : 0;
  if (n == 3) rest = rest->_tl;
  if (!is_kind(rest->_hd, List)) fail(t.gc, keys::CANNOT_BE_DEFINED, 0);
  const sList* list = as<sList>(rest->_hd);
  Cons* params = nullptr;
  Cons** tail = &params;
  for (const sCons* p = list->_list; p != nullptr; p = p->_tl) {
    const char* name = identifier_name(p->_hd);
    if (name == nullptr) fail(t.gc, keys::CANNOT_BE_DEFINED, list->_error);
    if (std::strcmp(name, "-PLACEHOLDER") == 0) fail(t.gc, keys::MISSING_OPERAND, as<sIdentifier>(p->_hd)->_error);
    if (std::strcmp(name, "-REST") == 0) {
      if (p->_tl == nullptr || p->_tl->_tl != nullptr || p == list->_list || is_named(p->_tl->_hd, "-REST"))
        fail(t.gc, keys::CANNOT_BE_DEFINED, 0);
      flags |= LAMBDA_REST;
      continue;
    }
    *tail = Cons::mk(t.gc, static_cast<Anyval*>(p->_hd), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  Anyval* body = nullptr;
  int32_t size = 0;
  int level = 0;
  {
    ScopeEntered scope(params);
    FramePrelude prelude(t);
    body = with_frame_prelude(t, translate(t, static_cast<Anyval*>(rest->_tl->_hd)));
    // The frame holds the parameters and every local the body assigns.
    size = innermost_local_count();
    level = static_cast<int>(scope_depth()) - 1;
  }
  return value_of(aLambda::mk(t.gc, params, body, static_cast<Anyval*>(rest->_tl->_hd), nullptr, size, level,
                              flags, nullptr));
}

// (-let ((name value) ...) body): each value sees the names defined before it.
Anyval* translate_let(Translation& t, const sCons* rest, int32_t location) {
  if (list_length(rest) != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, location);
  if (!is_kind(rest->_hd, List)) fail(t.gc, keys::NO_DEFN_LIST_IN_LET, 0);
  const sCons* definitions = as<sList>(rest->_hd)->_list;
  if (definitions == nullptr) return translate(t, static_cast<Anyval*>(rest->_tl->_hd));
  ScopeEntered scope(nullptr);
  FramePrelude prelude(t);
  Cons* translated = nullptr;
  Cons** tail = &translated;
  for (const sCons* d = definitions; d != nullptr; d = d->_tl) {
    if (!is_kind(d->_hd, List)) fail(t.gc, keys::NO_LIST_IN_DEFN, 0);
    const sList* element = as<sList>(d->_hd);
    if (list_length(element->_list) != 2) fail(t.gc, keys::DEFN_LIST_LENGTH_NOT_2, element->_error);
    Anyval* name = static_cast<Anyval*>(element->_list->_hd);
    Anyval* source = static_cast<Anyval*>(element->_list->_tl->_hd);
    if (identifier_name(name) == nullptr) fail(t.gc, keys::LHS_OF_DEFN_NOT_IDENTIFIER, 0);
    if (is_kind(source, List) && is_named(as<sList>(source)->_list != nullptr ? as<sList>(source)->_list->_hd : nullptr, "-lambda"))
      fail(t.gc, "Nested Functions not allowed", as<sList>(source)->_error);
    Anyval* value = translate(t, source);
    // Declared after its value, which does not see it.
    const int16_t slot = declare_local(name);
    Defn* defn = Defn::mk(t.gc, value_of(aIdentifier::mk(t.gc, identifier_name(name), sLocalDef{slot, 0})), source);
    defn->_compiled_value = value;
    *tail = Cons::mk(t.gc, value_of(defn), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  Anyval* body = with_frame_prelude(t, translate(t, static_cast<Anyval*>(rest->_tl->_hd)));
  return value_of(aLet::mk(t.gc, translated, body, innermost_local_count()));
}

// (-ENV env expr): expr with the globals visible from env (a globals-list cell, or none).
Anyval* translate_env(Translation& t, const sCons* rest, int32_t location) {
  if (list_length(rest) != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, location);
  sAnyval* env = rest->_hd;
  if (is_named(env, "NULL") || is_named(env, "-NULL")) env = nullptr;
  if (env != nullptr && !is_kind(env, GlobList)) fail(t.gc, "bad global env", 0);
  Global* g = Global::mk(t.gc);
  g->_type = GLOBAL_EVAL;
  GlobalList* scratch = GlobalList::mk(t.gc, nullptr, g, nullptr);
  scratch->_prev = static_cast<sGlobalList*>(static_cast<void*>(env));
  scratch->_next = nullptr;
  Translation inner{t.gc, t.functions, scratch};
  inner.unit_names = t.unit_names;
  inner.unit_part = t.unit_part;
  inner.inside_vectorize = t.inside_vectorize;
  Anyval* value = translate(inner, static_cast<Anyval*>(rest->_tl->_hd));
  for (const sCons* c = g->_dependencies; c != nullptr; c = c->_tl)
    remove_from(&as<sGlobalList>(c->_hd)->_global->_dependants, value_of(scratch));
  return value;
}

// if(test, then, else): the conditional op code, which evaluates only the chosen branch.
Anyval* translate_if(Translation& t, const sCons* rest, int32_t location) {
  const int n = list_length(rest);
  if (n < 3) fail(t.gc, keys::TOO_FEW_ARGUMENTS, location);
  if (n > 3) fail(t.gc, keys::TOO_MANY_ARGUMENTS, location);
  Anyval* test = translate(t, static_cast<Anyval*>(rest->_hd));
  Anyval* chosen = translate(t, static_cast<Anyval*>(rest->_tl->_hd));
  Anyval* otherwise = translate(t, static_cast<Anyval*>(rest->_tl->_tl->_hd));
  // A clause is (value . condition).
  aOpCode* code = make_conditional_op(t.gc, test, chosen, otherwise, 0);
  if (code == nullptr) fail(t.gc, keys::OUT_OF_MEMORY, 0);
  return value_of(code);
}

// (-ExtractUnit (-EVAL_LITERAL g)) or (-ExtractMatrixUnit ...) with g a global: the unit of g's
// value; null for any other form.
Anyval* global_unit(Translation& t, const sCons* cells, const char* head) {
  if (std::strcmp(head, "-ExtractUnit") != 0 && std::strcmp(head, "-ExtractMatrixUnit") != 0) return nullptr;
  if (list_length(cells) != 2 || !is_kind(cells->_tl->_hd, List)) return nullptr;
  const sCons* literal = as<sList>(cells->_tl->_hd)->_list;
  if (list_length(literal) != 2 || !is_named(literal->_hd, "-EVAL_LITERAL") || !is_kind(literal->_tl->_hd, Id))
    return nullptr;
  const sIdentifier* name = as<sIdentifier>(literal->_tl->_hd);
  if (name->_idtype != ID_GLOBAL || name->_global == nullptr) return nullptr;
  Anyval* bound = global_identifier(t, identifier_name(literal->_tl->_hd), static_cast<GlobalList*>(name->_global),
                                    name->_error);
  as<sIdentifier>(bound)->_idtype = ID_GLOBAL_UNIT;
  return bound;
}

Anyval* translate_list(Translation& t, Anyval* v) {
  const sList* list = as<sList>(v);
  const sCons* cells = list->_list;
  if (cells == nullptr) return v;
  const char* head = identifier_name(cells->_hd);
  if (head != nullptr && t.unit_part)
    if (Anyval* unit = global_unit(t, cells, head)) return unit;
  if (head != nullptr) {
    if (std::strcmp(head, "-lambda") == 0) return translate_lambda(t, cells->_tl);
    if (Anyval* chain = comparison_chain_form(t.gc, v)) return translate(t, chain);
    if (Anyval* logical = logical_form(t, list)) return translate(t, logical);
    if (std::strcmp(head, "-vectorize") == 0) {
      if (list_length(cells) != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
      const bool was = t.inside_vectorize;
      t.inside_vectorize = true;
      Anyval* operand = translate(t, static_cast<Anyval*>(cells->_tl->_hd));
      t.inside_vectorize = was;
      return value_of(aVectorize::mk(t.gc, operand));
    }
    if (std::strcmp(head, "-let") == 0) return translate_let(t, cells->_tl, list->_error);
    if (std::strcmp(head, "-ENV") == 0) return translate_env(t, cells->_tl, list->_error);
    if (std::strcmp(head, "-PARENS") == 0 && list_length(cells) == 2)
      return translate(t, static_cast<Anyval*>(cells->_tl->_hd));
    // if, unless something defines the name, is the conditional that evaluates only the chosen
    // branch.
    sLocalDef slot{};
    if (std::strcmp(head, "if") == 0 && !find_local(head, &slot) && defining_entry(t.entry, head) == nullptr &&
        own_entry(t.entry, head) == nullptr && classic_builtin(t.gc, t.functions, head) == nullptr)
      return translate_if(t, cells->_tl, list->_error);
    if (Anyval* program = translate_program_form(t, head, list)) return program;
    if (std::strcmp(head, "-plot") == 0 && list_length(cells) == 23) return translate(t, plot_call(t, list));
    // The value of (-UnitSwitch units value) is its second operand; the unit analysis reads the
    // first.
    if (std::strcmp(head, "-UnitSwitch") == 0 && list_length(cells) == 3)
      return translate(t, static_cast<Anyval*>(cells->_tl->_tl->_hd));
    // A literal stands for itself.
    if (std::strcmp(head, "-COMPILE_LITERAL") == 0 && list_length(cells) == 2) return static_cast<Anyval*>(cells->_tl->_hd);
    for (const char* later : LATER_FORMS)
      if (std::strcmp(head, later) == 0)
        return value_of(mkError(t.gc, keys::NOT_IMPLEMENTED, 0, list->_error));
  }
  Anyval* f = is_kind(cells->_hd, Id)
                   ? translate_identifier(t, static_cast<Anyval*>(cells->_hd), Position::Function)
                   : translate(t, static_cast<Anyval*>(cells->_hd));

  const int value_operand = t.unit_part && head != nullptr ? value_operand_of(head) : -1;
  Cons* args = value_operand >= 0 ? translate_unit_rule_operands(t, cells->_tl, value_operand)
                                  : translate_chain(t, cells->_tl);
  if (!t.unit_part) args = with_implicit_arguments(t, &f, args);
  // A built-in applied to one or two arguments is an op code.
  const int n = list_length(args);
  if (is_kind(f, Fun) && (n == 1 || n == 2)) {
    aOpCode* code = make_builtin_op(t.gc, f, static_cast<Anyval*>(args->_hd),
                                    n == 2 ? static_cast<Anyval*>(args->_tl->_hd) : nullptr,
                                    static_cast<Anyval*>(cells->_hd), list->_error, OpMode::Dispatch);
    if (code == nullptr) fail(t.gc, keys::OUT_OF_MEMORY, 0);
    return value_of(code);
  }
  return value_of(aApply::mk(t.gc, f, args, list->_error));
}

}  // namespace

Anyval* translate(Translation& t, Anyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return v;
  switch (v->type) {
    case Id: return translate_identifier(t, v, Position::Value);
    case List: return translate_list(t, v);
    case Redef:
      // The unit of an entry read by handle.
      if (t.unit_part && as<sRedef>(v)->_is_unit != 0)
        return translate_redef_handle(t, static_cast<Anyval*>(as<sRedef>(v)->_special_value), 0, true);
      return v;
    case BigComplex:
      // An exact number (a kernel's answer): its numeric value, the exact form kept beside it.
      if (t.unit_part) return v;
      return value_of(aSymbolicSwitch::mk(t.gc, v, big_number_to_complex(t.gc, v)));
    default: return v;
  }
}


namespace {

Anyval* translate_body(Translation& t, Anyval* source) {
  // The entry's own frame, for the locals its program assigns.
  ScopeEntered scope(nullptr);
  Anyval* body = with_frame_prelude(t, translate(t, source));
  const int32_t locals = innermost_local_count();
  return locals > 0 ? value_of(aLet::mk(t.gc, nullptr, body, locals)) : body;
}

}  // namespace

Anyval* translate_entry_source(ItsAllocator* gc, IFunctionManager* functions, GlobalList* entry,
                               Anyval* source, const UnitNames& names) {
  Translation t{gc, functions, entry};
  t.unit_names = names;
  return translate_body(t, source);
}

Anyval* translate_unit_source(ItsAllocator* gc, IFunctionManager* functions, GlobalList* entry,
                              Anyval* unit_expression, const UnitNames& names) {
  Translation t{gc, functions, entry};
  t.unit_names = names;
  t.unit_part = true;
  return translate_body(t, unit_expression);
}

Anyval* classic_builtin(ItsAllocator* gc, IFunctionManager* functions, const char* name) {
  sXfnFuncInfo* record = nullptr;
  if (functions == nullptr || name == nullptr ||
      FAILED(functions->LookupV(name, &record, 9)) || record == nullptr)
    return nullptr;
  return value_of(aFunction::mk(gc, *record, nullptr));
}

}  // namespace legacy
