// The compiler component: one entry of the globals list at a time.
#include "legacy/compiler.h"

#include <cstring>
#include <new>

#include "legacy/global_flags.h"
#include "legacy/value_trees.h"
#include "scope_stack.h"
#include "units_analyzer.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

// Forgets what the entry read at its last compilation.
void unlink_dependencies(GlobalList* entry) {
  sGlobal* g = entry->_global;
  for (const sCons* c = g->_dependencies; c != nullptr; c = c->_tl)
    remove_from(&as<sGlobalList>(c->_hd)->_global->_dependants, value_of(entry));
  g->_dependencies = nullptr;
  g->_unresolved = nullptr;
}

Anyval* named(ItsAllocator* gc, const char* name) { return value_of(aIdentifier::mk(gc, name)); }

// New identifiers of the names of a chain, at their locations.
Cons* copy_chain(ItsAllocator* gc, const sCons* names) {
  if (names == nullptr) return nullptr;
  const char* name = identifier_name(names->_hd);
  return Cons::mk(gc, value_of(aIdentifier::mk(gc, name, as<sIdentifier>(names->_hd)->_error)),
                  copy_chain(gc, names->_tl));
}

Anyval* list_of(ItsAllocator* gc, Cons* cells) { return value_of(aList::mk(gc, cells, 0)); }

const char* head_name(const sAnyval* v) {
  if (!is_kind(v, List) || as<sList>(v)->_list == nullptr) return nullptr;
  return identifier_name(as<sList>(v)->_list->_hd);
}

bool is_out_of_memory(const Anyval* error) {
  return is_kind(error, Err) && as<sError>(error)->description != nullptr &&
         std::strcmp(as<sError>(error)->description->data.val, keys::OUT_OF_MEMORY) == 0;
}

bool headed_by(const sAnyval* v, const char* name) {
  const char* head = head_name(v);
  return head != nullptr && std::strcmp(head, name) == 0;
}

bool holds_name(const sAnyval* v, const char* name) {
  if (is_named(v, name)) return true;
  if (is_kind(v, List))
    for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
      if (holds_name(c->_hd, name)) return true;
  return false;
}

// A range as a script writes it, (-range ...), or as a worksheet sends it,
// (-NUMERIC_EVAL (-range ...)).
bool is_range_form(const sAnyval* v) {
  if (headed_by(v, "-NUMERIC_EVAL") && as<sList>(v)->_list->_tl != nullptr)
    v = as<sList>(v)->_list->_tl->_hd;
  return headed_by(v, "-range");
}

// A definition of a range marks its entry as a range variable; an evaluation reading one
// becomes loops over it (every list but a plot or a symbolic evaluation, and every name).
Anyval* preprocess_source(ItsAllocator* gc, sGlobal* g, Anyval* source) {
  if (g->_type == GLOBAL_DEFINE) {
    g->_flags &= ~RANGE_VARIABLE;
    const char* head = head_name(source);
    if (is_range_form(source) ||
        (headed_by(source, "-UnitSwitch") && as<sList>(source)->_list->_tl != nullptr &&
         is_range_form(as<sList>(source)->_list->_tl->_hd)))
      g->_flags |= RANGE_VARIABLE;
    const sAnyval* target = definition_target(g);
    // A function definition is checked as a top-level function.
    if (is_kind(target, Id) && head != nullptr && std::strcmp(head, "-lambda") == 0)
      return list_of(gc, cons_list_of(gc, 2, named(gc, "-TOP_LEVEL_LAMBDA"), source));
    if (const sCons* names = defined_names(g)) {
      // Several names at once: the value into the names as locals, the list of their values
      // the entry's: (-RANGE_TO_LOOP (-sequence ((-localassign lhs rhs) L)) L), L = (-mkList a b ...).
      const int32_t at = as<sList>(g->_source_value)->_error;
      const auto names_list = [&] {
        return value_of(aList::mk(gc, Cons::mk(gc, named(gc, "-mkList"), copy_chain(gc, names)), at));
      };
      Anyval* assign = list_of(gc, cons_list_of(gc, 3, named(gc, "-localassign"),
                                                static_cast<Anyval*>(const_cast<sAnyval*>(target)), source));
      Anyval* sequence = list_of(gc, cons_list_of(gc, 2, named(gc, "-sequence"),
                                                  list_of(gc, cons_list_of(gc, 2, assign, names_list()))));
      return flatten_sequences(gc, list_of(gc, cons_list_of(gc, 3, named(gc, "-RANGE_TO_LOOP"), sequence, names_list())));
    }
    // v[i := rhs: the elements over the range variables read, in one op code.
    if (headed_by(target, "-SUBSCRIPT"))
      return value_of(aList::mk(gc, cons_list_of(gc, 3, named(gc, "-RANGE_DEFINE"),
                                                 static_cast<Anyval*>(const_cast<sAnyval*>(target)), source),
                                as<sList>(target)->_error));
    if (is_kind(target, List)) {
      Anyval* root = value_of(aIdentifier::mk(gc, defined_name(g)));
      Anyval* assign = list_of(gc, cons_list_of(gc, 3, named(gc, "-localassign"),
                                                static_cast<Anyval*>(const_cast<sAnyval*>(target)), source));
      Anyval* loops = list_of(gc, cons_list_of(gc, 3, named(gc, "-RANGE_TO_LOOP"), assign, named(gc, "-not_available")));
      return list_of(gc, cons_list_of(gc, 2, named(gc, "-sequence"), list_of(gc, cons_list_of(gc, 2, loops, root))));
    }
    return source;
  }
  const char* head = head_name(source);
  const bool wrap = is_kind(source, Id) ||
                    (is_kind(source, List) && (head == nullptr || std::strcmp(head, "-plot") != 0) &&
                     (holds_name(source, "-Solve") || !holds_name(source, "-SYMBOLIC_EVAL")));
  if (!wrap) return source;
  Anyval* flat = flatten_sequences(gc, source);
  return value_of(aList::mk(gc,
                            Cons::mk(gc, value_of(aIdentifier::mk(gc, "-RANGE_TO_LOOP_LHS")),
                                     Cons::mk(gc, flat, Cons::mk(gc, value_of(make_number(gc, 0, 0)), nullptr))),
                            0));
}

}  // namespace

HRESULT Compiler::Initialize(IUnknown* site) {
  const auto* given = reinterpret_cast<const CompilerSite*>(site);
  if (given == nullptr || given->allocator == nullptr) return E_INVALIDARG;
  site_ = *given;
  return S_OK;
}

HRESULT Compiler::Eval(XfnCallContext*, int32_t n, sAnyval** inputs, sAnyval** result) {
  if (result == nullptr) return E_POINTER;
  *result = nullptr;
  if (site_.allocator == nullptr) return E_FAIL;
  if (n >= 2 && inputs != nullptr) return compile_form(inputs[0], inputs[1], result);
  if (n < 1 || inputs == nullptr || !is_kind(inputs[0], GlobList)) return E_INVALIDARG;
  ItsAllocator* gc = site_.allocator;
  auto* entry = static_cast<GlobalList*>(as<sGlobalList>(inputs[0]));
  sGlobal* g = entry->_global;
  unlink_dependencies(entry);
  Anyval* source = g->_type == GLOBAL_DEFINE ? definition_source(g) : static_cast<Anyval*>(g->_source_value);
  Anyval* compiled = nullptr;
  Anyval* units = nullptr;
  const UnitNames names{site_.units, site_.unit_system != nullptr ? *site_.unit_system : 0};
  try {
    if (g->_type == GLOBAL_DEFINE && (source == nullptr || (defined_name(g) == nullptr && !defines_several(g)))) {
      compiled = value_of(mkError(gc, keys::CANNOT_BE_DEFINED, 0, 0));
    } else {
      Anyval* prepared = preprocess_source(gc, g, source);
      compiled = translate_entry_source(gc, site_.functions, entry, prepared, names);
      units = compile_units(entry, prepared);
    }
  } catch (const CompileError& problem) {
    compiled = problem.error;
  } catch (const std::bad_alloc&) {
    compiled = value_of(mkError(gc, keys::OUT_OF_MEMORY, 0, 0));
  }
  // The unit part computes the unit of the value and checks the units on the way; a display
  // unit of an evaluation is compiled into its value and its unit as well.
  Anyval* pair = value_of(aPair::mk(gc, compiled, units));
  g->_compiled_value = pair;
  g->_compiled_units_value = nullptr;
  if (g->_type == GLOBAL_EVAL && g->_source_units_value != nullptr) {
    Anyval* display = static_cast<Anyval*>(g->_source_units_value);
    Anyval* value = nullptr;
    try {
      value = translate_entry_source(gc, site_.functions, entry, display, names);
    } catch (const CompileError& problem) {
      value = problem.error;
    } catch (const std::bad_alloc&) {
      value = value_of(mkError(gc, keys::OUT_OF_MEMORY, 0, 0));
    }
    g->_compiled_units_value = value_of(aPair::mk(gc, value, compile_units(entry, display)));
  }
  g->_flags &= ~(NEEDS_COMPILE | UNIT_NEEDS_COMPILE);
  *result = pair;
  return S_OK;
}

Anyval* Compiler::compile_units(GlobalList* entry, Anyval* prepared) {
  Anyval* units = unit_expression(entry, prepared);
  if (is_kind(units, Err)) return units;
  try {
    const UnitNames names{site_.units, site_.unit_system != nullptr ? *site_.unit_system : 0};
    return translate_unit_source(site_.allocator, site_.functions, entry, units, names);
  } catch (const CompileError& problem) {
    // A shortage of memory is no missing unit part: that would show the value without its unit.
    if (is_out_of_memory(problem.error)) return problem.error;
    return nullptr;  // no unit part: the value counts as dimensionless
  } catch (const std::bad_alloc&) {
    return value_of(mkError(site_.allocator, keys::OUT_OF_MEMORY, 0, 0));
  }
}

Anyval* Compiler::unit_expression(GlobalList* entry, Anyval* prepared) {
  UnitAnalyzer analyzer(site_.allocator, site_.functions, site_.units, site_.unit_system != nullptr ? *site_.unit_system : 0);
  analyzer.ResetComponentTemps();
  analyzer.defining_function = headed_by(prepared, "-TOP_LEVEL_LAMBDA");
  // The analysis declares the locals its unit expression assigns in a scope of its own.
  ScopeEntered scope(nullptr);
  UnitContext context{entry, site_.functions, nullptr};
  // Destructuring assignments are analysed as the assignments they stand for.
  Anyval* lowered = prepared;
  try {
    lowered = lower_local_assignments(site_.allocator, prepared);
  } catch (const CompileError& problem) {
    return problem.error;
  }
  return analyzer.AnalyzeUnits(context, lowered).unit;
}

HRESULT Compiler::compile_form(sAnyval* env, sAnyval* source, sAnyval** result) {
  if (env != nullptr && !is_kind(env, GlobList)) return E_INVALIDARG;
  ItsAllocator* gc = site_.allocator;
  // A scratch entry below the position: names resolve to what is visible from there.
  Global* g = Global::mk(gc);
  g->_type = GLOBAL_EVAL;
  g->_source_value = source;
  GlobalList* scratch = GlobalList::mk(gc, nullptr, g, nullptr);
  scratch->_prev = static_cast<sGlobalList*>(static_cast<void*>(env));
  scratch->_next = nullptr;
  Anyval* body = nullptr;
  try {
    body = translate_entry_source(gc, site_.functions, scratch, static_cast<Anyval*>(source));
  } catch (const CompileError& problem) {
    body = problem.error;
  } catch (const std::bad_alloc&) {
    body = value_of(mkError(gc, keys::OUT_OF_MEMORY, 0, 0));
  }
  // What the scratch entry read is no dependency of anything that stays.
  for (const sCons* c = g->_dependencies; c != nullptr; c = c->_tl)
    remove_from(&as<sGlobalList>(c->_hd)->_global->_dependants, value_of(scratch));
  // A function form is the function; anything else a program of no parameters, which the
  // pack applies through EvalLambda.
  if (is_kind(body, Lam)) {
    *result = body;
    return S_OK;
  }
  *result = body;
  return S_OK;
}

}  // namespace legacy
