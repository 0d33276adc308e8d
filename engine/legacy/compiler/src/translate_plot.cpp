// Plot forms: (-plot a1 ... a22) becomes the call of the plot evaluator "-DoPlot", with the
// axis limits as parameterless functions, empty settings as a huge default and one descriptor
// per trace that says how its x variable is found.
#include <cstring>
#include <initializer_list>

#include "legacy/global_flags.h"
#include "translation.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

namespace legacy {

namespace {

constexpr double HUGE_DEFAULT = 2e307;

Anyval* named(ItsAllocator* gc, const char* name) { return value_of(aIdentifier::mk(gc, name)); }

Anyval* list_of(ItsAllocator* gc, std::initializer_list<Anyval*> items) {
  Cons* cells = nullptr;
  for (auto it = items.end(); it != items.begin();) cells = Cons::mk(gc, *--it, cells);
  return value_of(aList::mk(gc, cells, 0));
}

Anyval* chain_list(ItsAllocator* gc, Cons* cells) { return value_of(aList::mk(gc, cells, 0)); }

bool is_placeholder(const sAnyval* v) { return is_named(v, "-PLACEHOLDER"); }

int32_t location_of(const sAnyval* v) {
  if (v == nullptr) return 0;
  switch (v->type) {
    case Id: return as<sIdentifier>(v)->_error;
    case List: return as<sList>(v)->_error;
    case Err: return as<sError>(v)->_error;
    case App: return as<sApply>(v)->_error;
    default: return 0;
  }
}

[[noreturn]] void undefined(ItsAllocator* gc, int32_t argument, int32_t location) {
  throw CompileError{value_of(mkError(gc, "undefined", argument, location))};
}

// What translating `form` reads: the names nothing defines (in order of appearance) and the
// range variables among the entries read. Nothing is recorded for the entry itself.
struct Reads {
  Cons* unresolved = nullptr;
  Cons* range_variables = nullptr;
};

Reads reads_of(Translation& t, std::initializer_list<Anyval*> forms) {
  Global* g = Global::mk(t.gc);
  g->_type = GLOBAL_EVAL;
  GlobalList* scratch = GlobalList::mk(t.gc, nullptr, g, nullptr);
  scratch->_prev = t.entry->_prev;
  scratch->_next = t.entry->_next;
  Translation inner{t.gc, t.functions, scratch};
  inner.unit_names = t.unit_names;
  for (Anyval* form : forms) translate(inner, form);
  Reads reads;
  // Without duplicates, by name.
  for (const sCons* c = g->_unresolved; c != nullptr; c = c->_tl) {
    bool seen = false;
    for (const sCons* later = c->_tl; later != nullptr && !seen; later = later->_tl)
      seen = std::strcmp(identifier_name(later->_hd), identifier_name(c->_hd)) == 0;
    if (!seen) reads.unresolved = Cons::mk(t.gc, static_cast<Anyval*>(c->_hd), reads.unresolved);
  }
  Cons** tail = &reads.range_variables;
  for (const sCons* c = g->_dependencies; c != nullptr; c = c->_tl) {
    sGlobalList* entry = as<sGlobalList>(c->_hd);
    remove_from(&entry->_global->_dependants, value_of(scratch));
    const char* name = defined_name(entry->_global);
    if ((entry->_global->_flags & RANGE_VARIABLE) != 0 && name != nullptr && is_kind(definition_target(entry->_global), Id)) {
      *tail = Cons::mk(t.gc, named(t.gc, name), nullptr);
      tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
    }
  }
  return reads;
}

// The descriptor of one trace (x, y); the free name of a mode-2 trace becomes a symbolic
// compile dependency of the entry.
Anyval* trace_descriptor(Translation& t, Anyval* x, Anyval* y, bool auto_x) {
  ItsAllocator* gc = t.gc;
  if (is_placeholder(x) && auto_x) {
    const Cons* unresolved = reads_of(t, {y}).unresolved;
    if (unresolved == nullptr) undefined(gc, 10, 0);
    if (unresolved->_tl != nullptr) undefined(gc, 0, location_of(y));
    x = named(gc, identifier_name(unresolved->_hd));
  }
  // What the trace point (-MakeTracePoint y x) reads, whether or not the plot pack is loaded.
  const Reads reads = reads_of(t, {y, x});
  Cons* free = nullptr;
  Cons** tail = &free;
  for (const sCons* c = reads.unresolved; c != nullptr; c = c->_tl) {
    if (is_placeholder(c->_hd)) continue;
    *tail = Cons::mk(gc, static_cast<Anyval*>(c->_hd), nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  if (free != nullptr && free->_tl != nullptr) undefined(gc, 0, location_of(y));
  Anyval* pair = named(gc, "-mkPair");
  Anyval* lambda = named(gc, "-lambda");
  if (reads.range_variables == nullptr && free != nullptr) {
    for (const sCons* c = free; c != nullptr; c = c->_tl)
      add_once(gc, &t.entry->_global->_symbolic_compile_dependencies, static_cast<Anyval*>(c->_hd));
    Anyval* function = list_of(gc, {lambda, chain_list(gc, reads.unresolved), list_of(gc, {pair, x, y})});
    Anyval* literal = list_of(gc, {named(gc, "-COMPILE_LITERAL"), chain_list(gc, free)});
    return list_of(gc, {pair, value_of(make_number(gc, 2, 0)), list_of(gc, {pair, literal, function})});
  }
  if (reads.range_variables != nullptr && free == nullptr) {
    Anyval* variables = chain_list(gc, Cons::mk(gc, named(gc, "-mkList"), reads.range_variables));
    Anyval* function = list_of(gc, {lambda, chain_list(gc, reads.range_variables), list_of(gc, {pair, x, y})});
    return list_of(gc, {pair, value_of(make_number(gc, 1, 0)), list_of(gc, {pair, variables, function})});
  }
  Anyval* none = chain_list(gc, nullptr);
  return list_of(gc, {pair, value_of(make_number(gc, 0, 0)),
                      list_of(gc, {pair, list_of(gc, {lambda, none, x}), list_of(gc, {lambda, none, y})})});
}

}  // namespace

Anyval* plot_call(Translation& t, const sList* plot) {
  ItsAllocator* gc = t.gc;
  Anyval* a[23] = {};
  int n = 0;
  for (const sCons* c = plot->_list->_tl; c != nullptr && n < 22; c = c->_tl) a[++n] = static_cast<Anyval*>(c->_hd);
  Anyval* lambda = named(gc, "-lambda");
  Anyval* limits[8] = {};  // lambda of a7, a6, a5, a4, then the flags of a4 .. a7
  for (int k = 0; k < 4; ++k) {
    Anyval* limit = a[7 - k];
    Anyval* flag = value_of(make_number(gc, is_placeholder(limit) ? 1.0 : 0.0, 0));
    limits[k] = list_of(gc, {lambda, chain_list(gc, nullptr), is_placeholder(limit) ? flag : limit});
    limits[7 - k] = flag;
  }
  Anyval* settings[4];
  for (int k = 0; k < 4; ++k)
    settings[k] = is_placeholder(a[12 + k]) ? value_of(make_number(gc, HUGE_DEFAULT, 0)) : a[12 + k];
  const sCons* xs = is_kind(a[1], List) ? as<sList>(a[1])->_list : nullptr;
  const bool auto_x = xs != nullptr && is_placeholder(xs->_hd);
  Cons* traces = nullptr;
  const sAnyval* x = nullptr;
  for (const sCons* y = is_kind(a[3], List) ? as<sList>(a[3])->_list : nullptr; y != nullptr; y = y->_tl) {
    if (xs != nullptr) {
      x = xs->_hd;
      if (xs->_tl != nullptr) xs = xs->_tl;
    }
    Anyval* descriptor = trace_descriptor(t, static_cast<Anyval*>(const_cast<sAnyval*>(x)),
                                          static_cast<Anyval*>(const_cast<sAnyval*>(y->_hd)), auto_x);
    traces = Cons::mk(gc, descriptor, traces);  // the last trace first
  }
  Anyval* trace_list = chain_list(gc, Cons::mk(gc, named(gc, "-mkList"), traces));
  return list_of(gc, {named(gc, "-DoPlot"), limits[0], limits[1], limits[2], limits[3], limits[4], limits[5],
                      limits[6], limits[7], settings[0], settings[1], settings[2], settings[3], a[8], a[9], a[10],
                      a[11], trace_list, a[2], a[17], a[18], a[16], a[19], a[20], a[21], a[22]});
}

}  // namespace legacy
