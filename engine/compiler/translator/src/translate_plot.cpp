// Plot requests: "-plot" with 22 operands becomes a call of "-DoPlot" in which every trace is a
// description of how to evaluate it (once, over range variables, or over a plot variable).
#include <cstring>

#include "translator_rules.h"
#include "valuehelpers/engine_values.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valueops/replacer.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

bool is_placeholder(const sAnyval* v) { return is_named(v, "-PLACEHOLDER"); }

// The elements of an axis operand; anything but a list counts as a list of that one value.
const sCons* axis_elements(ItsAllocator* gc, Anyval* axis) {
  if (is_kind(axis, List)) return as<sList>(axis)->_list;
  return Cons::mk(gc, axis, nullptr);
}

// Names kept as a union without duplicates, each in the place of its last occurrence.
class NameUnion {
 public:
  explicit NameUnion(ItsAllocator* gc) : gc_(gc) {}

  void add(Anyval* id) {
    Cons* kept = nullptr;  // reversed, without the name
    for (const sCons* c = reversed_; c != nullptr; c = c->_tl)
      if (!is_named(c->_hd, as<aIdentifier>(id)->name()))
        kept = Cons::mk(gc_, static_cast<Anyval*>(c->_hd), kept);
    reversed_ = Cons::mk(gc_, id, engine_cons_reverse_copy(gc_, kept));
  }
  // Adds only names not yet present.
  void add_new(Anyval* id) {
    if (!contains(as<aIdentifier>(id)->name())) reversed_ = Cons::mk(gc_, id, reversed_);
  }
  bool contains(const char* name) const {
    for (const sCons* c = reversed_; c != nullptr; c = c->_tl)
      if (is_named(c->_hd, name)) return true;
    return false;
  }
  // First occurrence first.
  Cons* chain() const { return engine_cons_reverse_copy(gc_, reversed_); }
  int size() const { return list_length(reversed_); }

 private:
  ItsAllocator* gc_;
  Cons* reversed_ = nullptr;  // last added first
};

// The identifiers of y that could be the plot variable: an identifier itself, or for a list the
// candidates of its elements after the first.
void candidates_of(const sAnyval* y, NameUnion& out) {
  if (is_kind(y, Id)) {
    out.add_new(static_cast<Anyval*>(const_cast<sAnyval*>(y)));
  } else if (is_kind(y, List) && as<sList>(y)->_list != nullptr) {
    for (const sCons* e = as<sList>(y)->_list->_tl; e != nullptr; e = e->_tl)
      candidates_of(e->_hd, out);
  }
}

bool is_range_value(const sAnyval* v) {
  return is_kind(v, Rng) || (is_kind(v, UnitedValue) && is_kind(as<sPair>(v)->_first, Rng));
}

bool is_plot_variable_value(const sAnyval* v) {
  return is_kind(v, Str) && std::strcmp(as<sString>(v)->data.val, "-plotvar") == 0;
}

// The identifiers of the list (left to right, nested lists in place) that the environment binds
// to a value the predicate accepts; heads of lists only when `heads` is set.
void collect(Environment* env, const sAnyval* v, bool heads, bool (*accept)(const sAnyval*),
             NameUnion& out) {
  if (is_kind(v, Id)) {
    if (accept(env->lookup(as<aIdentifier>(v)->name())))
      out.add(static_cast<Anyval*>(const_cast<sAnyval*>(v)));
    return;
  }
  if (!is_kind(v, List)) return;
  for (const sCons* e = as<sList>(v)->_list; e != nullptr; e = e->_tl)
    if (heads || e != as<sList>(v)->_list || !is_kind(e->_hd, Id)) collect(env, e->_hd, heads, accept, out);
}

// The value a range variable stands for in a trace's unit check: the range's first value with
// the range's unit.
Anyval* range_sample(ItsAllocator* gc, const sAnyval* range) {
  const sAnyval* unit = nullptr;
  if (is_kind(range, UnitedValue)) {
    unit = as<sPair>(range)->_second;
    range = as<sPair>(range)->_first;
  }
  const sAnyval* first = is_kind(range, Rng) ? as<sRange>(range)->_initial : nullptr;
  Anyval* sample = is_kind(first, Num) ? static_cast<Anyval*>(const_cast<sAnyval*>(first))
                                       : value_of(make_number(gc, 1, 0));
  if (unit == nullptr) return sample;
  return value_of(aUnitedValue::mk(gc, static_cast<Anyval*>(const_cast<sAnyval*>(unit)), sample));
}

// (-let ((v sample) ...) (-sequence ((-ExtractUnit x) (-ExtractUnit y)))): evaluating it runs
// the unit checks of both sides once, so that a unit error is the plot's, as evaluating the
// expression gives it.
Anyval* unit_check(ItsAllocator* gc, Cons* bindings, Anyval* x, Anyval* y) {
  Anyval* units = anyval_format(gc, "(-sequence ((-ExtractUnit %a) (-ExtractUnit %a)))", x, y);
  if (bindings == nullptr) return units;
  return anyval_format(gc, "(-let %a %a)", list_of(gc, bindings, 0), units);
}

Anyval* binding(ItsAllocator* gc, Anyval* name, Anyval* sample) {
  return list_of(gc, cons_list_of(gc, 2, name, sample), 0);
}

// A limit the user typed: neither a placeholder nor a number the graph filled in (its
// automatic flag, the request's operand four places on, is 1).
struct Limit {
  Anyval* value;
  bool typed;
};
Limit limit_of(Anyval* value, const Anyval* automatic) {
  const bool filled = is_kind(automatic, Num) && as<sComplex>(automatic)->data.rp == 1;
  return {value, !is_placeholder(value) && !filled};
}

// (-plus lower upper) at the upper limit: evaluating it answers the error of limits whose
// units disagree there, before any trace is sampled; null unless both limits are typed.
Anyval* limits_check(ItsAllocator* gc, const Limit& lower, const Limit& upper) {
  if (!lower.typed || !upper.typed) return nullptr;
  return list_of(gc, cons_list_of(gc, 3, value_of(aIdentifier::mk(gc, "-plus", 0)), lower.value, upper.value),
                 location_of(upper.value));
}

// The expression of the unit a plot variable takes: the unit of its typed x limits (the lower
// one where both are typed; the check above makes them agree); null when neither is typed.
Anyval* limits_unit(ItsAllocator* gc, const Limit& lower, const Limit& upper) {
  Anyval* typed = lower.typed ? lower.value : upper.typed ? upper.value : nullptr;
  if (typed == nullptr) return nullptr;
  return anyval_format(gc, "(-ExtractUnit %a)", typed);
}

// A plot variable's sample in the unit check: one of the limits' unit, or 1 without a unit.
Anyval* plot_variable_sample(ItsAllocator* gc, Anyval* unit) {
  Anyval* one = value_of(make_number(gc, 1, 0));
  if (unit == nullptr) return one;
  return anyval_format(gc, "(-mkUnitedValue %a %a)", unit, one);
}

}  // namespace

TranslatorRules::Trace TranslatorRules::trace_description(Compiler& c, Anyval* x, Anyval* y, bool infer,
                                                           Anyval* unit) {
  ItsAllocator* gc = c.allocator_;
  if (is_placeholder(x) && infer) {
    NameUnion candidates(gc);
    Anyval* f = nullptr;
    Anyval* id = nullptr;
    if (anyval_matches(y, "(%a %i)", &f, &id))
      candidates.add_new(id);
    else
      candidates_of(y, candidates);
    if (candidates.size() > 1) raise(c, keys::UNDEFINED, location_of(y));
    if (candidates.size() == 0) raise(c, keys::UNDEFINED, 0, 10);
    x = value_of(aIdentifier::mk(gc, as<aIdentifier>(candidates.chain()->hd())->name()));
  }

  Anyval* traced = anyval_format(gc, "(0 %a %a)", x, y);
  NameUnion ranges(gc);
  NameUnion plot_variables(gc);
  Environment* env = c.environment();
  if (env != nullptr) {
    collect(env, traced, true, is_range_value, ranges);
    collect(env, traced, false, is_plot_variable_value, plot_variables);
  }
  NameUnion named(gc);  // the plot variables without placeholders
  for (const sCons* p = plot_variables.chain(); p != nullptr; p = p->_tl)
    if (!is_placeholder(p->_hd)) named.add_new(static_cast<Anyval*>(p->_hd));
  if (named.size() > 1) raise(c, keys::UNDEFINED, location_of(y));

  Replacer replacer(gc);
  if (ranges.size() > 0 && named.size() == 0) {
    Anyval* r = list_of(gc, Cons::mk(gc, value_of(mkListAllowAllUnits_sUnIdent), ranges.chain()),
                        0);
    Anyval* p = list_of(gc, ranges.chain(), 0);
    Cons* samples = nullptr;
    for (const sCons* v = ranges.chain(); v != nullptr; v = v->_tl) {
      Anyval* name = static_cast<Anyval*>(v->_hd);
      Anyval* range = env->lookup(as<aIdentifier>(name)->name());
      samples = Cons::mk(gc, binding(gc, name, range_sample(gc, range)), samples);
    }
    return {replacer.Replace("(%mkPair 1 (%mkPair %replace0  ( %lambda  %replace1  (%mkPair "
                             "%replace2 %replace3) )) )",
                             4, r, p, x, y),
            unit_check(gc, samples, x, y)};
  }
  if (named.size() > 0 && ranges.size() == 0) {
    Anyval* v = list_of(gc, named.chain(), 0);
    Anyval* p = list_of(gc, plot_variables.chain(), 0);
    // The pack samples a plot variable with plain numbers, which the trace reads in base
    // units; its unit is that of the x limits (none without typed limits), so that a length
    // is plotted over lengths.
    Cons* samples = nullptr;
    for (const sCons* n = plot_variables.chain(); n != nullptr; n = n->_tl)
      samples = Cons::mk(gc, binding(gc, static_cast<Anyval*>(n->_hd), plot_variable_sample(gc, unit)), samples);
    return {replacer.Replace(
                "(%mkPair 2 (%mkPair (%COMPILE_LITERAL %replace0)  ( %lambda  %replace1  (%mkPair "
                "%replace2 %replace3) )) )",
                4, v, p, x, y),
            unit_check(gc, samples, x, y)};
  }
  return {replacer.Replace("(%mkPair 0 (%mkPair (%lambda() %replace0) (%lambda() %replace1)))",
                           2, x, y),
          unit_check(gc, nullptr, x, y)};
}

Anyval* TranslatorRules::plot(Compiler& c, const Form& f) {
  ItsAllocator* gc = c.allocator_;
  Replacer replacer(gc);
  Anyval* a[23] = {};
  for (int k = 1; k <= 22; ++k) a[k] = f.operand(k - 1);

  const sCons* xs = axis_elements(gc, a[1]);
  const sCons* ys = axis_elements(gc, a[3]);
  const bool infer = xs == nullptr || is_placeholder(xs->_hd);

  Anyval* limits[8] = {};  // L4..L7
  Anyval* flags[8] = {};   // f4..f7
  for (int k = 4; k <= 7; ++k) {
    const bool missing = is_placeholder(a[k]);
    flags[k] = value_of(make_number(gc, missing ? 1 : 0, 0));
    limits[k] = missing ? replacer.Replace("(%lambda() %replace0)", 1,
                                           value_of(make_number(gc, 1, 0)))
                        : replacer.Replace("(%lambda () %replace0)", 1, a[k]);
  }
  Anyval* bounds[16] = {};  // b12..b15
  for (int k = 12; k <= 15; ++k)
    bounds[k] = is_placeholder(a[k]) ? value_of(make_number(gc, 2e307, 0)) : a[k];

  // Trace descriptions, last trace first; the unit checks in the order written, before them.
  Cons* traces = nullptr;
  Cons* checks = nullptr;
  // Typed limits of one axis agree in their units; the plot variable takes the x limits' unit.
  const Limit limit[4] = {limit_of(a[4], a[8]), limit_of(a[5], a[9]), limit_of(a[6], a[10]), limit_of(a[7], a[11])};
  for (Anyval* check : {limits_check(gc, limit[0], limit[1]), limits_check(gc, limit[2], limit[3])})
    if (check != nullptr) checks = Cons::mk(gc, check, checks);
  Anyval* unit = limits_unit(gc, limit[0], limit[1]);
  const sCons* x = xs;
  Anyval* last_x = value_of(placeholder_sUnIdent);
  for (const sCons* y = ys; y != nullptr; y = y->_tl) {
    if (x != nullptr) {
      last_x = static_cast<Anyval*>(x->_hd);
      x = x->_tl;
    }
    const Trace trace = trace_description(c, last_x, static_cast<Anyval*>(y->_hd), infer, unit);
    traces = Cons::mk(gc, trace.description, traces);
    checks = Cons::mk(gc, trace.unit_check, checks);
  }
  Anyval* t = list_of(gc, Cons::mk(gc, value_of(mkListAllowAllUnits_sUnIdent), traces), 0);
  if (checks != nullptr)
    t = anyval_format(gc, "(-sequence (^%c %a))", engine_cons_reverse_copy(gc, checks), t);

  Anyval* operands[] = {limits[7], limits[6], limits[5], limits[4], flags[4],  flags[5],
                        flags[6],  flags[7],  bounds[12], bounds[13], bounds[14], bounds[15],
                        a[8],      a[9],      a[10],     a[11],     t,         a[2],
                        a[17],     a[18],     a[16],     a[19],     a[20],     a[21],
                        a[22]};
  Cons* cells = nullptr;
  for (int k = static_cast<int>(std::size(operands)) - 1; k >= 0; --k)
    cells = Cons::mk(gc, operands[k], cells);
  cells = Cons::mk(gc, value_of(aIdentifier::mk(gc, "-DoPlot", 0)), cells);
  return c.translate_form(list_of(gc, cells, f.location));
}
