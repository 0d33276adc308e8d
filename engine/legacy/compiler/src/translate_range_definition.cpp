// Translation of a definition of elements over range variables, v[i := rhs or M[i, j := rhs,
// into the range-assignment op code: the loop's frame holds the target's value, the result and
// one local per range variable that the subscripts or the right side read.
#include <cstring>

#include "gcext/gc_containers.h"
#include "legacy/global_flags.h"
#include "legacy/op_codes.h"
#include "scope_stack.h"
#include "translation.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"
#include "values/message_keys.h"

namespace legacy {

namespace {

// The locals of the loop's frame before the range variables.
constexpr const char* TARGET_LOCAL = "-range_target";
constexpr const char* RESULT_LOCAL = "-range_result";

Anyval* named(ItsAllocator* gc, const char* name) { return value_of(aIdentifier::mk(gc, name)); }

int32_t location_of(const sAnyval* v) {
  if (is_kind(v, List)) return as<sList>(v)->_error;
  if (is_kind(v, Id)) return as<sIdentifier>(v)->_error;
  return 0;
}

const char* head_of(const sAnyval* v) {
  if (!is_kind(v, List) || as<sList>(v)->_list == nullptr) return nullptr;
  return identifier_name(as<sList>(v)->_list->_hd);
}

using Entries = ts::gc_vector<sGlobalList*>;

bool holds(const Entries& entries, const sGlobalList* entry) {
  for (const sGlobalList* e : entries)
    if (e == entry) return true;
  return false;
}

// While it lives, the entry's dependencies and the ranges of range operators start empty, so
// that what a side translation reads can be told; on every way out the earlier ones come back
// with what was read added.
class IsolatedReads {
 public:
  explicit IsolatedReads(Translation& t)
      : t_(t), g_(t.entry->_global), dependencies_(g_->_dependencies), operators_(t.operator_ranges) {
    g_->_dependencies = nullptr;
    t.operator_ranges = nullptr;
  }
  ~IsolatedReads() { restore(); }
  IsolatedReads(const IsolatedReads&) = delete;
  IsolatedReads& operator=(const IsolatedReads&) = delete;

  // Appends the range variables read (first read first) that `found` lacks; then restores.
  void take_range_variables(Entries& found) {
    Entries read;
    for (const sCons* c = g_->_dependencies; c != nullptr; c = c->_tl)
      read.insert(read.begin(), as<sGlobalList>(c->_hd));
    for (sGlobalList* entry : read) {
      const sGlobal* g = entry->_global;
      if ((g->_flags & RANGE_VARIABLE) == 0 || defined_name(g) == nullptr || holds(found, entry)) continue;
      bool operator_range = false;
      for (const sCons* o = t_.operator_ranges; o != nullptr; o = o->_tl) operator_range |= o->_hd == value_of(entry);
      if (!operator_range) found.push_back(entry);
    }
    restore();
  }

 private:
  void restore() {
    if (restored_) return;
    restored_ = true;
    const sCons* read = g_->_dependencies;
    g_->_dependencies = dependencies_;
    t_.operator_ranges = operators_;
    for (const sCons* c = read; c != nullptr; c = c->_tl)
      add_once(t_.gc, &g_->_dependencies, static_cast<Anyval*>(c->_hd));
  }

  Translation& t_;
  sGlobal* g_;
  sCons* dependencies_;
  Cons* operators_;
  bool restored_ = false;
};

// Translates `form` on the side (in a scope of its own, which may hold the defined name) and
// appends the range variables it reads to `found`.
void collect_range_variables(Translation& t, Anyval* form, const char* local, Entries& found) {
  if (form == nullptr || is_named(form, "..")) return;
  IsolatedReads reads(t);
  {
    ScopeEntered scratch(nullptr);
    FramePrelude prelude(t);
    if (local != nullptr) declare_local(named(t.gc, local));
    translate(t, form);
  }
  reads.take_range_variables(found);
}

Anyval* list_value(ItsAllocator* gc, Cons* cells, int32_t location) { return value_of(aList::mk(gc, cells, location)); }

}  // namespace

// (-RANGE_DEFINE (-SUBSCRIPT x (i [j])) rhs)
Anyval* translate_range_definition(Translation& t, const sList* list) {
  const sCons* cells = list->_list;
  if (list_length(cells) != 3) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* target = static_cast<Anyval*>(cells->_tl->_hd);
  Anyval* rhs = static_cast<Anyval*>(cells->_tl->_tl->_hd);
  const char* head = head_of(target);
  if (head == nullptr || std::strcmp(head, "-SUBSCRIPT") != 0 || list_length(as<sList>(target)->_list) != 3)
    fail(t.gc, keys::CANNOT_BE_DEFINED, list->_error);
  Anyval* root = static_cast<Anyval*>(as<sList>(target)->_list->_tl->_hd);
  Anyval* subscripts = static_cast<Anyval*>(as<sList>(target)->_list->_tl->_tl->_hd);
  // An element of an element would change a copy only.
  if (head_of(root) != nullptr && std::strcmp(head_of(root), "-SUBSCRIPT") == 0) fail(t.gc, "IllegalLValue", 0);
  const char* name = identifier_name(root);
  if (name == nullptr) fail(t.gc, keys::CANNOT_BE_DEFINED, list->_error);
  if (!is_kind(subscripts, List)) fail(t.gc, keys::SUBSCRIPT_LIST_NOT_FOUND, 0);
  const sCons* given = as<sList>(subscripts)->_list;
  const int count = list_length(given);
  if (count > 2) fail(t.gc, keys::TOO_MANY_SUBSCRIPTS, list->_error);
  if (count == 0) fail(t.gc, keys::WRONG_NUMBER_OF_ARGUMENTS_LOWER, list->_error);
  Anyval* first = static_cast<Anyval*>(given->_hd);
  Anyval* second = count == 2 ? static_cast<Anyval*>(given->_tl->_hd) : nullptr;
  const bool first_open = is_named(first, "..");
  const bool second_open = second == nullptr || is_named(second, "..");
  int32_t mode = !first_open ? (!second_open ? 1 : 3) : (!second_open ? 2 : 4);

  // A range, or a function as such, is no element.
  const int32_t at = location_of(rhs);
  const char* rhs_head = head_of(rhs);
  if (rhs_head != nullptr && std::strcmp(rhs_head, "-range") == 0) fail(t.gc, keys::ILLEGAL_CONTEXT, at);
  if (is_kind(rhs, Id)) {
    ScopeEntered scratch(nullptr);
    if (is_kind(translate(t, rhs), Fun)) fail(t.gc, keys::ILLEGAL_CONTEXT, at);
  }
  const bool listed = rhs_head != nullptr && std::strcmp(rhs_head, "-BogusArraySelect") == 0;
  if (listed) mode |= RANGE_ASSIGN_LISTED;

  // The defined name as it stands before this entry: an earlier definition's value, or nothing.
  // Only an earlier definition is a local of the loop, which the right side reads.
  GlobalList* earlier = defining_entry(t.entry, name);
  const char* target_local = earlier != nullptr ? name : TARGET_LOCAL;
  Anyval* body_form = listed ? rhs : list_value(t.gc, cons_list_of(t.gc, 2, named(t.gc, "-stupid_idiot_untilcheck"), rhs), at);

  // The loop variables: those of the first subscript, then of the second, then of the right
  // side, each once.
  Entries loops;
  collect_range_variables(t, first, nullptr, loops);
  collect_range_variables(t, second, nullptr, loops);
  collect_range_variables(t, body_form, earlier != nullptr ? name : nullptr, loops);

  // The ranges, read where the definition stands.
  Cons* ranges = nullptr;
  Cons** tail = &ranges;
  for (sGlobalList* entry : loops) {
    const char* variable = defined_name(entry->_global);
    *tail = Cons::mk(t.gc, global_identifier(t, variable, static_cast<GlobalList*>(entry), 0), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  Anyval* start = nullptr;
  if (earlier != nullptr) {
    start = global_identifier(t, name, earlier, location_of(root));
  } else {
    aIdentifier* free = aIdentifier::mk(t.gc, name, location_of(root));
    free->_idtype = ID_FREE;
    start = value_of(free);
  }

  // The loop's frame: the target's value, the result, the range variables, then whatever the
  // right side assigns.
  ScopeEntered scope(nullptr);
  FramePrelude prelude(t);
  declare_local(named(t.gc, target_local));
  declare_local(named(t.gc, RESULT_LOCAL));
  for (sGlobalList* entry : loops) declare_local(named(t.gc, defined_name(entry->_global)));
  Anyval* body = nullptr;
  if (listed) {
    Cons* values = translate_chain(t, as<sList>(rhs)->_list->_tl);
    body = list_value(t.gc, values, at);
  } else {
    body = translate(t, body_form);
  }
  body = with_frame_prelude(t, body);
  Anyval* element = list_value(
      t.gc, cons_list_of(t.gc, 3, named(t.gc, "-SUBSCRIPT"), named(t.gc, RESULT_LOCAL), subscripts), as<sList>(target)->_error);
  Anyval* assignment = translate(t, element);
  aOpCode* code = make_range_assign_op(t.gc, start, body, assignment, list_value(t.gc, ranges, 0),
                                       innermost_local_count(), mode);
  if (code == nullptr) fail(t.gc, keys::OUT_OF_MEMORY, 0);
  return value_of(code);
}

}  // namespace legacy
