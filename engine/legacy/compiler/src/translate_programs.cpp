// Translation of the program forms: sequences, local assignments, loops, conditional blocks,
// error traps, jumps, subscripts, ranges and range operators.
#include <cstring>

#include "legacy/global_flags.h"
#include "scope_stack.h"
#include "legacy/value_trees.h"
#include "translation.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

Anyval* arg(const sCons* cells, int k) {
  for (; k > 0 && cells != nullptr; --k) cells = cells->_tl;
  return cells != nullptr ? static_cast<Anyval*>(cells->_hd) : nullptr;
}

int32_t location_of(const sAnyval* v) {
  if (is_kind(v, List)) return as<sList>(v)->_error;
  if (is_kind(v, Id)) return as<sIdentifier>(v)->_error;
  return 0;
}

Anyval* named(ItsAllocator* gc, const char* name) { return value_of(aIdentifier::mk(gc, name)); }

Anyval* list_of(ItsAllocator* gc, Cons* cells, int32_t location) {
  return value_of(aList::mk(gc, cells, location));
}

// The head of a list form, or null.
const char* head_of(const sAnyval* v) {
  if (!is_kind(v, List) || as<sList>(v)->_list == nullptr) return nullptr;
  return identifier_name(as<sList>(v)->_list->_hd);
}

// (-sequence (s1 s2 ...))
Anyval* translate_sequence(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 2 || !is_kind(cells->_tl->_hd, List))
    fail(t.gc, keys::ARGUMENT_TO_SEQUENCE, list->_error);
  return value_of(aSequence::mk(t.gc, translate_chain(t, as<sList>(cells->_tl->_hd)->_list)));
}

// The local slot of `name` in the innermost frame that has it, declared in the innermost frame
// when no frame has it.
Anyval* local_target(Translation& t, const char* name, int32_t location, bool innermost = false) {
  sLocalDef slot{};
  if (!find_local(name, &slot) || (innermost && slot.chain_offset != 0)) {
    declare_local(named(t.gc, name));
    find_local(name, &slot);
  }
  return value_of(aIdentifier::mk(t.gc, name, slot, location));
}

// (-SUBSCRIPT m (i [j])): indices shifted by ORIGIN, except "..".
Anyval* translate_subscript(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* subs = arg(cells, 2);
  if (!is_kind(subs, List)) fail(t.gc, keys::SUBSCRIPT_LIST_NOT_FOUND, 0);
  Anyval* matrix = translate(t, arg(cells, 1));
  const sCons* given = as<sList>(subs)->_list;
  if (list_length(given) > 2) fail(t.gc, keys::TOO_MANY_SUBSCRIPTS, list->_error);
  Cons* indices = nullptr;
  Cons** tail = &indices;
  for (const sCons* c = given; c != nullptr; c = c->_tl) {
    Anyval* s = static_cast<Anyval*>(c->_hd);
    Anyval* index = nullptr;
    if (is_named(s, "..")) {
      index = s;
    } else {
      Anyval* shifted = list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-sub"), s, named(t.gc, "ORIGIN")),
                                location_of(s));
      index = translate(t, shifted);
    }
    *tail = Cons::mk(t.gc, index, nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return value_of(aSubscript::mk(t.gc, matrix, aList::mk(t.gc, indices, as<sList>(subs)->_error), list->_error));
}

// The identifier at the root of a subscript chain (or the target itself); null for none.
const sAnyval* root_of(const sAnyval* target, int* depth) {
  *depth = 0;
  while (target != nullptr && !is_kind(target, Id)) {
    const char* head = head_of(target);
    if (head == nullptr || std::strcmp(head, "-SUBSCRIPT") != 0 || list_length(as<sList>(target)->_list) != 3)
      return nullptr;
    target = as<sList>(target)->_list->_tl->_hd;
    ++*depth;
  }
  return target;
}

// (-localassign (-mkMatrix r c a b ...) value): the value into a temporary, then each name
// its element in column order of the rows (a := tmp[0, 0], b := tmp[0, 1] ...); the
// temporary's value is the statement's.
Anyval* translate_destructuring(Translation& t, const sList* target, Anyval* value) {
  const sCons* cells = target->_list;
  Anyval* rows = arg(cells, 1);
  Anyval* cols = arg(cells, 2);
  int64_t r = 0;
  int64_t c = 0;
  if (!matrix_literal_shape(rows, cols, &r, &c)) fail(t.gc, keys::CANNOT_BE_DEFINED, target->_error);
  Anyval* translated_value = translate(t, value);
  Anyval* temp = local_target(t, "-tempforlocals", 0, true);
  Cons* statements = Cons::mk(t.gc, value_of(aLocalAssign::mk(t.gc, temp, translated_value)), nullptr);
  Cons** tail = reinterpret_cast<Cons**>(&statements->_tl);
  const sCons* element = cells->_tl != nullptr && cells->_tl->_tl != nullptr ? cells->_tl->_tl->_tl : nullptr;
  for (int64_t i = 0; i < r && element != nullptr; ++i) {
    for (int64_t j = 0; j < c && element != nullptr; ++j, element = element->_tl) {
      const char* name = identifier_name(element->_hd);
      if (name == nullptr) fail(t.gc, keys::CANNOT_BE_DEFINED, location_of(element->_hd));
      Cons* indices = cons_list_of(t.gc, 2, value_of(make_number(t.gc, static_cast<double>(i), 0)),
                                   value_of(make_number(t.gc, static_cast<double>(j), 0)));
      Anyval* read = value_of(aSubscript::mk(t.gc, temp, indices, target->_error));
      Anyval* assign = value_of(aLocalAssign::mk(t.gc, local_target(t, name, location_of(element->_hd)), read));
      *tail = Cons::mk(t.gc, assign, nullptr);
      tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
    }
  }
  *tail = Cons::mk(t.gc, temp, nullptr);
  return value_of(aSequence::mk(t.gc, statements));
}

// (-localassign target value)
Anyval* translate_local_assign(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* target = arg(cells, 1);
  Anyval* value = arg(cells, 2);
  if (head_of(target) != nullptr && std::strcmp(head_of(target), "-mkMatrix") == 0)
    return translate_destructuring(t, as<sList>(target), value);
  int depth = 0;
  const sAnyval* root = root_of(target, &depth);
  const char* name = identifier_name(root);
  if (name == nullptr) fail(t.gc, keys::CANNOT_BE_DEFINED, list->_error);
  // An element of an element would change a copy only: refused.
  if (depth > 1) fail(t.gc, "IllegalLValue", 0);
  sLocalDef slot{};
  if (depth == 1 && !find_local(name, &slot)) {
    // The matrix of a global (or of nothing) becomes a local of the frame, copied once when the
    // frame is entered.
    Anyval* initial = nullptr;
    GlobalList* global = defining_entry(t.entry, name);
    if (global != nullptr) {
      initial = global_identifier(t, name, global, as<sIdentifier>(root)->_error);
    } else {
      double* plane = nullptr;
      if (FAILED(t.gc->mkDblVec(&plane, 1))) fail(t.gc, keys::OUT_OF_MEMORY, 0);
      plane[0] = 0;
      initial = value_of(aMatrix::mk(t.gc, 1, 1, plane, nullptr));
    }
    Anyval* local = local_target(t, name, 0);
    Anyval* copy = value_of(aLocalAssign::mk(t.gc, local, initial));
    Cons** tail = &t.frame_prelude;
    while (*tail != nullptr) tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
    *tail = Cons::mk(t.gc, copy, nullptr);
  }
  Anyval* translated_value = translate(t, value);
  Anyval* translated_target = depth == 0 ? local_target(t, name, as<sIdentifier>(root)->_error)
                                         : translate_subscript(t, as<sList>(target));
  return value_of(aLocalAssign::mk(t.gc, translated_target, translated_value));
}

// (-for v r body [condition]) and (-for v first second last body).
Anyval* translate_for(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  const int n = list_length(cells) - 1;
  if (n == 5) {
    Anyval* range = list_of(t.gc, cons_list_of(t.gc, 4, named(t.gc, "-range"), arg(cells, 2), arg(cells, 3), arg(cells, 4)),
                            list->_error);
    Anyval* loop = list_of(t.gc, cons_list_of(t.gc, 4, arg(cells, 0), arg(cells, 1), range, arg(cells, 5)), list->_error);
    return translate(t, loop);
  }
  if (n != 3 && n != 4) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* variable = arg(cells, 1);
  const char* name = identifier_name(variable);
  if (name == nullptr || std::strcmp(name, "-PLACEHOLDER") == 0) fail(t.gc, keys::NOT_A_NAME, location_of(variable));
  Anyval* range = translate(t, arg(cells, 2));
  Anyval* local = local_target(t, name, as<sIdentifier>(variable)->_error);
  Anyval* body = translate(t, arg(cells, 3));
  Anyval* condition = n == 4 ? translate(t, arg(cells, 4)) : nullptr;
  return value_of(aFor::mk(t.gc, local, range, body, condition));
}

// (-ifblock ((value condition) ...) otherwise): the clauses up to the first of another shape.
Anyval* translate_if_block(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* clauses = arg(cells, 1);
  if (!is_kind(clauses, List)) fail(t.gc, keys::ARGUMENT_TO_SEQUENCE, 0);
  Cons* translated = nullptr;
  Cons** tail = &translated;
  for (const sCons* c = as<sList>(clauses)->_list; c != nullptr; c = c->_tl) {
    const sAnyval* value = nullptr;
    const sAnyval* condition = nullptr;
    if (is_kind(c->_hd, APair)) {
      value = as<sPair>(c->_hd)->_first;
      condition = as<sPair>(c->_hd)->_second;
    } else if (is_kind(c->_hd, List) && list_length(as<sList>(c->_hd)->_list) == 2) {
      value = as<sList>(c->_hd)->_list->_hd;
      condition = as<sList>(c->_hd)->_list->_tl->_hd;
    } else {
      break;
    }
    Anyval* v = translate(t, static_cast<Anyval*>(const_cast<sAnyval*>(value)));
    Anyval* test = translate(t, static_cast<Anyval*>(const_cast<sAnyval*>(condition)));
    *tail = Cons::mk(t.gc, value_of(aPair::mk(t.gc, v, test)), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return value_of(aIfBlock::mk(t.gc, translated, translate(t, arg(cells, 2))));
}

// (-range a b) and (-range a next b): the range-making built-in, the next value last.
Anyval* translate_range(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  const int n = list_length(cells) - 1;
  if (n != 2 && n != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Cons* made = n == 2 ? cons_list_of(t.gc, 3, named(t.gc, "-mkRange"), arg(cells, 1), arg(cells, 2))
                      : cons_list_of(t.gc, 4, named(t.gc, "-mkRange"), arg(cells, 1), arg(cells, 3), arg(cells, 2));
  return translate(t, list_of(t.gc, made, list->_error));
}

// (-sum_op r body), (-prod_op r body): r names a range variable, or is (x (y i lo) hi) for the
// index form.
Anyval* translate_range_operator(Translation& t, const sList* list, const char* op) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* r = arg(cells, 1);
  Anyval* body = arg(cells, 2);
  // The index form may come as a numeric evaluation of the range: (-NUMERIC_EVAL (-range ...)).
  if (head_of(r) != nullptr && std::strcmp(head_of(r), "-NUMERIC_EVAL") == 0 && list_length(as<sList>(r)->_list) == 2 &&
      is_kind(arg(as<sList>(r)->_list, 1), List) && list_length(as<sList>(arg(as<sList>(r)->_list, 1))->_list) == 3)
    r = arg(as<sList>(r)->_list, 1);
  const char* indexed = std::strcmp(op, "-sum_op") == 0 ? "-range_sum" : "-range_product";
  if (is_kind(r, List) && list_length(as<sList>(r)->_list) == 3) {
    Anyval* inner = arg(as<sList>(r)->_list, 1);
    if (is_kind(inner, List) && list_length(as<sList>(inner)->_list) == 3 &&
        is_kind(arg(as<sList>(inner)->_list, 1), Id)) {
      Anyval* index = arg(as<sList>(inner)->_list, 1);
      Anyval* lambda = list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-lambda"),
                                                  list_of(t.gc, cons_list_of(t.gc, 1, index), 0), body), 0);
      Anyval* call = list_of(t.gc, cons_list_of(t.gc, 4, named(t.gc, indexed), arg(as<sList>(inner)->_list, 2),
                                                arg(as<sList>(r)->_list, 2), lambda),
                             list->_error);
      return translate(t, call);
    }
  }
  Anyval* range = translate(t, r);
  if (!is_kind(range, Id)) fail(t.gc, keys::MUST_BE_RANGE, location_of(r));
  if (as<sIdentifier>(range)->_idtype == ID_GLOBAL)
    t.operator_ranges = Cons::mk(t.gc, value_of(as<sIdentifier>(range)->_global), t.operator_ranges);
  Anyval* lambda = list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-lambda"),
                                              list_of(t.gc, cons_list_of(t.gc, 1, r), 0), body), 0);
  Anyval* function = translate(t, lambda);
  Anyval* f = translate_identifier(t, named(t.gc, op), Position::Function);
  return value_of(aApply::mk(t.gc, f, cons_list_of(t.gc, 2, range, function), list->_error));
}

// True when a translated form reads a range variable other than as an operator's range.
bool reads_range_variable(const Translation& t, const sCons* dependencies) {
  for (const sCons* c = dependencies; c != nullptr; c = c->_tl) {
    if (!is_kind(c->_hd, GlobList) || (as<sGlobalList>(c->_hd)->_global->_flags & RANGE_VARIABLE) == 0) continue;
    bool operator_range = false;
    for (const sCons* o = t.operator_ranges; o != nullptr; o = o->_tl) operator_range |= o->_hd == c->_hd;
    if (!operator_range) return true;
  }
  return false;
}

// The loops over the range variables among the entries read, the entry read first innermost.
struct RangeLoops {
  Translation& t;
  bool collect;
  bool first;
  Anyval* matrix;
  Anyval* index;
  int32_t location;

  bool operator_range(const sAnyval* entry) const {
    for (const sCons* c = t.operator_ranges; c != nullptr; c = c->_tl)
      if (c->_hd == entry) return true;
    return false;
  }

  Anyval* around(const sCons* c, const sCons* end, Anyval* expr) {
    if (c == nullptr || c == end) return expr;
    expr = around(c->_tl, end, expr);
    if (!is_kind(c->_hd, GlobList)) return expr;
    const sGlobal* g = as<sGlobalList>(c->_hd)->_global;
    const char* name = defined_name(g);
    if ((g->_flags & RANGE_VARIABLE) == 0 || name == nullptr || operator_range(c->_hd)) return expr;
    if (collect && first) {
      // Store the value into the next element of the column and advance the index.
      Anyval* store = list_of(
          t.gc,
          cons_list_of(t.gc, 3, named(t.gc, "-localassign"),
                       list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-SUBSCRIPT"), matrix,
                                                  list_of(t.gc, cons_list_of(t.gc, 1, index), 0)), 0),
                       expr),
          0);
      Anyval* advance = list_of(
          t.gc,
          cons_list_of(t.gc, 3, named(t.gc, "-localassign"), index,
                       list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-plus"), value_of(make_number(t.gc, 1, 0)), index), 0)),
          0);
      expr = list_of(t.gc, cons_list_of(t.gc, 2, named(t.gc, "-sequence"), list_of(t.gc, cons_list_of(t.gc, 2, store, advance), 0)), 0);
    }
    first = false;
    Anyval* variable = named(t.gc, name);
    return list_of(t.gc, cons_list_of(t.gc, 5, named(t.gc, "-for"), variable, variable, expr,
                                      value_of(make_number(t.gc, 1, 0))),
                   location);
  }
};

// (-RANGE_TO_LOOP expr after) and (-RANGE_TO_LOOP_LHS expr after): an expression that reads
// range variables becomes loops over them; the left-side form collects the values into a
// column (-bogus_range_matrix), the other runs the loops and then answers `after`.
Anyval* translate_range_to_loop(Translation& t, const sList* list, bool collect) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* expr = arg(cells, 1);
  Anyval* after = arg(cells, 2);
  // What the expression reads: translated once in a scope of its own, which is dropped.
  const sCons* before = t.entry->_global->_dependencies;
  {
    ScopeEntered scratch(nullptr);
    FramePrelude prelude(t);
    translate(t, expr);
  }
  // The range variables among the entries read (the latest found first), each looped over by
  // its own name; each further loop encloses the previous one.
  const sCons* read = t.entry->_global->_dependencies;
  if (!reads_range_variable(t, read)) return translate(t, expr);
  Anyval* matrix = named(t.gc, "-bogus_range_matrix");
  Anyval* index = named(t.gc, "-bogus_range_index");
  RangeLoops loops{t, collect, true, matrix, index, list->_error};
  expr = loops.around(read, before, expr);
  Cons* statements = nullptr;
  if (collect) {
    Anyval* start = list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-localassign"), index, named(t.gc, "ORIGIN")), 0);
    Anyval* empty = list_of(t.gc, cons_list_of(t.gc, 3, named(t.gc, "-localassign"), matrix,
                                               value_of(make_number(t.gc, 0, 0))), 0);
    Anyval* mark = list_of(t.gc, cons_list_of(t.gc, 2, named(t.gc, "-set_quill_bit"), matrix), 0);
    statements = cons_list_of(t.gc, 4, start, empty, expr, mark);
  } else {
    statements = cons_list_of(t.gc, 2, expr, after);
  }
  return translate(t, list_of(t.gc, cons_list_of(t.gc, 2, named(t.gc, "-sequence"), list_of(t.gc, statements, 0)),
                              list->_error));
}

// (-redef h): the value an entry of the globals list (handle h) had, read without compiling it
// again; the entry is a dependency, and a range variable makes this entry one too.
Anyval* translate_redef(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  return translate_redef_handle(t, arg(cells, 1), list->_error, false);
}

}  // namespace

Anyval* translate_redef_handle(Translation& t, Anyval* source, int32_t location, bool is_unit) {
  Anyval* handle = translate(t, source);
  if (!is_kind(handle, Num)) fail(t.gc, keys::UNDEFINED_VARIABLE, location);
  const double number = as<sComplex>(handle)->data.rp;
  sGlobalList* found = nullptr;
  sGlobalList* first = t.entry;
  while (first != nullptr && first->_prev != nullptr) first = first->_prev;
  for (sGlobalList* g = first; g != nullptr && found == nullptr; g = g->_next)
    if (g->_global != nullptr && g->_global->_id_no == number) found = g;
  if (found == nullptr) fail(t.gc, keys::UNDEFINED_VARIABLE, location);
  if ((found->_global->_flags & RANGE_VARIABLE) != 0) t.entry->_global->_flags |= RANGE_VARIABLE;
  if (found != t.entry) {
    add_once(t.gc, &t.entry->_global->_dependencies, value_of(found));
    add_once(t.gc, &found->_global->_dependants, value_of(t.entry));
  }
  return value_of(aRedef::mk(t.gc, value_of(found), is_unit));
}

namespace {

// The location of the first identifier named `name` in a source tree; 0 for none.
int32_t location_of_name(const sAnyval* v, const char* name) {
  if (is_kind(v, Id)) return std::strcmp(identifier_name(v), name) == 0 ? as<sIdentifier>(v)->_error : 0;
  if (!is_kind(v, List)) return 0;
  for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl)
    if (const int32_t at = location_of_name(c->_hd, name)) return at;
  return 0;
}

// (-TOP_LEVEL_LAMBDA f): a function definition, which must not read a range variable.
Anyval* translate_top_level_lambda(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* f = arg(cells, 1);
  Anyval* translated = translate(t, f);
  for (const sCons* c = t.entry->_global->_dependencies; c != nullptr; c = c->_tl) {
    if (!is_kind(c->_hd, GlobList)) continue;
    const sGlobal* g = as<sGlobalList>(c->_hd)->_global;
    if ((g->_flags & RANGE_VARIABLE) == 0 || defined_name(g) == nullptr) continue;
    int32_t at = location_of_name(f, defined_name(g));
    if (at == 0) at = location_of(f);
    fail(t.gc, keys::ILLEGAL_CONTEXT, at);
  }
  return translated;
}

}  // namespace

Anyval* with_frame_prelude(Translation& t, Anyval* body) {
  if (t.frame_prelude == nullptr) return body;
  Cons* statements = t.frame_prelude;
  t.frame_prelude = nullptr;
  Cons** tail = &statements;
  while (*tail != nullptr) tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  *tail = Cons::mk(t.gc, body, nullptr);
  return value_of(aSequence::mk(t.gc, statements));
}

Anyval* translate_program_form(Translation& t, const char* head, const sList* list) {
  const sCons* cells = list->_list;
  const int n = list_length(cells) - 1;
  if (std::strcmp(head, "-sequence") == 0) return translate_sequence(t, list);
  if (std::strcmp(head, "-localassign") == 0) return translate_local_assign(t, list);
  if (std::strcmp(head, "-for") == 0) return translate_for(t, list);
  if (std::strcmp(head, "-SUBSCRIPT") == 0) return translate_subscript(t, list);
  if (std::strcmp(head, "-ifblock") == 0) return translate_if_block(t, list);
  if (std::strcmp(head, "-range") == 0) return translate_range(t, list);
  if (std::strcmp(head, "-sum_op") == 0 || std::strcmp(head, "-prod_op") == 0)
    return translate_range_operator(t, list, head);
  static const struct {
    const char* name;
    char flags;
  } SYMBOLIC[] = {{"-SYMBOLIC_EVAL", 1}, {"-SYMBOLIC_QUOTE", 3}, {"-SYMBOLIC_OPTIMIZE", 5}};
  for (const auto& form : SYMBOLIC)
    if (std::strcmp(head, form.name) == 0) {
      if (n != 1) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
      return value_of(aSymbolicEval::mk(t.gc, translate(t, arg(cells, 1)), form.flags));
    }
  if (std::strcmp(head, "-NUMERIC_EVAL") == 0 || std::strcmp(head, "-POP_MODE") == 0) {
    if (n != 1) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
    Anyval* x = translate(t, arg(cells, 1));
    return head[1] == 'N' ? value_of(aNumericEval::mk(t.gc, x)) : value_of(aPopMode::mk(t.gc, x));
  }
  if (std::strcmp(head, "-symbolic_switch") == 0) {
    if (n != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
    Anyval* numeric = translate(t, arg(cells, 2));
    return value_of(aSymbolicSwitch::mk(t.gc, translate(t, arg(cells, 1)), numeric));
  }
  if (std::strcmp(head, "-redef") == 0) return translate_redef(t, list);
  if (std::strcmp(head, "-COMPILE_LITERAL") == 0) {
    if (n != 1) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
    return value_of(aEvalLiteral::mk(t.gc, arg(cells, 1)));
  }
  if (std::strcmp(head, "-TOP_LEVEL_LAMBDA") == 0) return translate_top_level_lambda(t, list);
  if (std::strcmp(head, "-RANGE_TO_LOOP_LHS") == 0) return translate_range_to_loop(t, list, true);
  if (std::strcmp(head, "-RANGE_TO_LOOP") == 0) return translate_range_to_loop(t, list, false);
  if (std::strcmp(head, "-RANGE_DEFINE") == 0) return translate_range_definition(t, list);
  if (std::strcmp(head, "-while") == 0) {
    if (n != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
    Anyval* test = translate(t, arg(cells, 1));
    return value_of(aWhile::mk(t.gc, test, translate(t, arg(cells, 2))));
  }
  if (std::strcmp(head, "-onerror") == 0) {
    if (n != 2) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
    Anyval* guarded = translate(t, arg(cells, 1));
    return value_of(aOnError::mk(t.gc, guarded, translate(t, arg(cells, 2))));
  }
  if (std::strcmp(head, "-return") == 0) {
    if (n != 1) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
    return value_of(aReturn::mk(t.gc, translate(t, arg(cells, 1))));
  }
  return nullptr;
}

}  // namespace legacy
