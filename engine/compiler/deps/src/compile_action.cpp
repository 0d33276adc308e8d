// The compile action: a definition's left side analysed into the names it defines and one
// core-language expression that computes all of them as a list; run, it compiles that
// expression and continues with an evaluation action. Globals that the compiled code reads
// (built-ins, units, built-in variables) are looked up as the evaluation would look them up and
// the expression is compiled once more with their values; only where that look-up is out of the
// plain way (an error, no program) does a "Compile10" program do it when it is evaluated.
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "compiler/action.h"
#include "compiler/environments.h"
#include "compiler/name_marks.h"
#include "compiler/request_node.h"
#include "kept_program.h"
#include "list_heads.h"
#include "shared_programs.h"
#include "whole_range_formula.h"
#include "core/number_rules.h"
#include "valuehelpers/engine_compile.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

// The six lists of a left-side analysis.
struct Analysis {
  Cons* matrices = nullptr;        // M: (-mkListOfUV (-MATRIX_DEF x) (-mkListOfUV i ...))
  Cons* indexed = nullptr;         // X: names defined element by element
  Cons* names = nullptr;           // N: plain names
  Cons* index_variables = nullptr; // V
  Cons* bindings = nullptr;        // B: (target value)
  Cons* defaults = nullptr;        // D: (name value)

  // Puts the other analysis's lists in front of these.
  void prepend(const Analysis& other, ItsAllocator* gc) {
    matrices = append(gc, other.matrices, matrices);
    indexed = append(gc, other.indexed, indexed);
    names = append(gc, other.names, names);
    index_variables = append(gc, other.index_variables, index_variables);
    bindings = append(gc, other.bindings, bindings);
    defaults = append(gc, other.defaults, defaults);
  }
  static Cons* append(ItsAllocator* gc, Cons* front, Cons* back) {
    Cons* reversed = engine_cons_reverse_copy(gc, front);
    for (Cons* c = reversed; c != nullptr; c = c->tl()) back = Cons::mk(gc, c->hd(), back);
    return back;
  }
};

Cons* push(ItsAllocator* gc, Cons* list, Anyval* v) { return Cons::mk(gc, v, list); }

bool same_identifier(const sAnyval* a, const sAnyval* b) {
  return is_kind(a, Id) && is_kind(b, Id) &&
         std::strcmp(identifier_name(a), identifier_name(b)) == 0;
}

bool contains_identifier(const Cons* list, const sAnyval* id) {
  for (; list != nullptr; list = list->tl())
    if (same_identifier(list->hd(), id)) return true;
  return false;
}

// Every identifier of v other than "..", once each, newest first.
Cons* free_identifiers(ItsAllocator* gc, Anyval* v, bool skip_head, Cons* found) {
  if (v == nullptr || is_pseudo_pointer(v)) return found;
  if (v->type == Id) {
    if (is_named(v, "..") || contains_identifier(found, v)) return found;
    return push(gc, found, v);
  }
  if (v->type == APair) {
    found = free_identifiers(gc, static_cast<Anyval*>(as<sPair>(v)->_first), skip_head, found);
    return free_identifiers(gc, static_cast<Anyval*>(as<sPair>(v)->_second), skip_head, found);
  }
  if (v->type != List) return found;
  Anyval* array = nullptr;
  Anyval* indexes = nullptr;
  if (headed_by(v, "-SUBSCRIPT") && anyval_matches(v, "(-SUBSCRIPT %a %l)", &array, &indexes)) {
    found = free_identifiers(gc, array, skip_head, found);
    for (const sCons* c = as<sList>(indexes)->_list; c != nullptr; c = c->_tl)
      found = free_identifiers(gc, static_cast<Anyval*>(c->_hd), skip_head, found);
    return found;
  }
  const sCons* c = as<sList>(v)->_list;
  if (skip_head && c != nullptr && is_kind(c->_hd, Id)) c = c->_tl;
  for (; c != nullptr; c = c->_tl)
    found = free_identifiers(gc, static_cast<Anyval*>(c->_hd), skip_head, found);
  return found;
}

// True when some list inside v (lists and pairs searched) begins with the identifier f.
bool calls(const sAnyval* v, const sAnyval* f) {
  if (is_kind(v, APair))
    return calls(as<sPair>(v)->_first, f) || calls(as<sPair>(v)->_second, f);
  if (!is_kind(v, List)) return false;
  const sCons* c = as<sList>(v)->_list;
  if (c != nullptr && same_identifier(c->_hd, f)) return true;
  for (; c != nullptr; c = c->_tl)
    if (calls(c->_hd, f)) return true;
  return false;
}

// The hidden arguments of a built-in function value (identifiers), else none.
const Cons* hidden_arguments(const sAnyval* v) {
  if (!is_kind(v, Fun)) return nullptr;
  const sCons* hidden = as<aFunction>(v)->data._hidden_args;
  for (const sCons* h = hidden; h != nullptr; h = h->_tl)
    if (!is_kind(h->_hd, Id)) return nullptr;
  return static_cast<const Cons*>(hidden);
}

// A matrix count of a left side: an integer, or 0 for anything unacceptable.
int32_t count_of(const sAnyval* v) { return integer_of(v, nullptr); }

class CompileAction final : public Action {
 public:
  CompileAction(ItsAllocator* gc, ITsxComponent* compiler, ITsxComponent* evaluator,
                Environment* environment, Anyval* left_side, Anyval* right_side, bool optimise,
                SharedPrograms* shared, bool twin)
      : gc_(gc),
        source_{compiler, evaluator, environment, left_side, right_side, optimise},
        shared_(shared),
        twin_pending_(twin) {}

  // The names the action defines, from the left side alone; the expression is built when it is
  // first needed (a definition's symbolic twin mostly never is).
  void construct_names();
  void construct();
  void make_error_action(const char* text);
  void execute(Result* out, Environment* environment) override;
  Cons* defined_names() override { return defined_; }
  Cons* used_names() override;
  void used_name_texts(NameSink& out) override;
  const CompileActionSource& source() {
    right_side();
    return source_;
  }

 private:
  // The right side; a twin's is made from the definition's at the first call.
  Anyval* right_side();
  // True when the right side is (-SYMBOLIC_EVAL ...) (a twin's not made for the question).
  bool right_side_symbolic() const;
  Anyval* fmt(const char* text, Anyval* a) { return anyval_format(gc_, text, a); }
  Anyval* symbolic_wrap(bool symbolic, Anyval* v) {
    return symbolic ? fmt("(-SYMBOLIC_EVAL %a)", v) : v;
  }
  // What construct() gathers, step by step (values on the stack, seen by the collector).
  struct Parts {
    Anyval* left = nullptr;
    Anyval* right = nullptr;       // without -SYMBOLIC_EVAL; indexed names read as their twins
    bool symbolic = false;         // the right side was (-SYMBOLIC_EVAL ...)
    bool ids = false;              // both sides identifiers
    Cons* twins = nullptr;         // the rhs-marked twins of the indexed names
    Analysis second;               // the left side analysed with the right side's values
    Cons* matrices = nullptr;      // one matrix definition per name
    Cons* plain = nullptr;         // distinct plain names
    Cons* variables = nullptr;     // distinct index variables
    Cons* bindings = nullptr;      // (target value), in order
    Anyval* expression = nullptr;  // the right side as evaluated when nothing is defined
  };
  Parts read_sides();
  void define_names(Parts& p);
  void analyse_values(Parts& p);
  void make_expression(Parts& p);
  void rewrite_recursive_function(Parts& p);
  Anyval* nest_bindings(Cons* bindings);
  Anyval* protect(const Parts& p, Anyval* body);
  Anyval* whole_range(const Parts& p);
  void mark_symbolic_names();

  Analysis analyse(bool symbolic, Anyval* target, Anyval* value);
  void bind(Analysis& a, bool symbolic, Anyval* target, Anyval* value);
  Anyval* compile(Anyval* expression, Anyval* environment);
  // The free names of the expression compiled alone (no environment: its free names are the
  // parameters), found once for the action's life: they depend on the expression only, so the
  // used names and every run after a reset share them. The compiler finds them by translating
  // alone; one that cannot compiles, and that program is kept. The program compiled alone is
  // made only when it is what runs (no globals to bind).
  const Cons* free_names();
  // The same, with the shape's numbered free names beside them (null when not shared).
  const Cons* free_names(const Cons*& numbered) {
    const Cons* free = free_names();
    SharedShape* shared = shape_.entry();
    numbered = shared != nullptr && shared->state == 1 ? shared->free : nullptr;
    return free;
  }
  // True for a numbered free name that stands for a name the shape took out.
  static bool taken_out(const Cons* numbered) {
    return numbered != nullptr && ProgramShape::is_numbered(identifier_name(numbered->hd()));
  }
  Anyval* compile_alone();
  // The entry of the definition's shape whose programs it shares, or null.
  SharedShape* shape();
  // The shape's entry once its free names are known, else null.
  SharedShape* known_shape() {
    SharedShape* shared = source_.compiler != nullptr ? shape() : nullptr;
    return shared != nullptr && shared->state == 1 ? shared : nullptr;
  }
  // The names read, as used_names answers them, for free names and their numbered form.
  Cons* used_names_of(const Cons* free, const Cons* numbered);
  // What execute looks up for every definition of the shape, found once in numbered form.
  void learn_shape_globals(SharedShape* shape);
  // The run of a definition whose shape's free names are known: the shape's globals (true), or
  // false where the general way is taken (a built-in name read as a range here, no globals, a
  // program that does not run in the environment).
  bool execute_shared(Result* out, Environment* environment);
  // Learns the shape's free names from its numbered form, when they are the definition's.
  void learn_shape_names(SharedShape* shape);
  // The expression compiled with the globals' values in the evaluation's environment, or null
  // where only the evaluated program of compile10_program gives the answer.
  Anyval* compile_with_globals(Cons* globals, Environment* environment, Anyval* defaults);
  // The same with the globals' values found already (the evaluation's environment is
  // `environment` with the defaults in front).
  Anyval* compile_with_values(Cons* globals, GlobalValues values, Environment* given);
  // The program that, evaluated, compiles the expression with the globals' values ("Compile10").
  Anyval* compile10_program(Cons* globals);
  void optimised(Result* out, Environment* environment);

  ItsAllocator* gc_;
  CompileActionSource source_;
  void ensure_built();

  bool built_ = false;
  Cons* defaults_ = nullptr;
  Cons* defined_ = nullptr;
  Anyval* expression_ = nullptr;
  bool plot_ = false;
  Cons* used_ = nullptr;
  bool used_known_ = false;
  const sCons* free_ = nullptr;
  bool free_known_ = false;
  Anyval* compiled_ = nullptr;
  // The program compiled with the globals' values, for runs after a reset (the shape's program
  // in numbered form when kept_from_shape_).
  KeptProgram kept_;
  SharedPrograms* shared_;
  ProgramShape shape_;
  bool shape_known_ = false;
  bool kept_from_shape_ = false;  // kept_ holds the shape's program
  bool shared_run_ = false;       // the last program compiled with the globals is the shape's
  // A symbolic twin whose right side is still the definition's: (-SYMBOLIC_EVAL rhs), or e for
  // a definition's (-SYMBOLIC_EVAL e).
  bool twin_pending_ = false;
};

Anyval* CompileAction::right_side() {
  if (twin_pending_) {
    twin_pending_ = false;
    Anyval* inner = nullptr;
    Anyval* rhs = source_.right_side;
    source_.right_side = call_arguments(rhs, "-SYMBOLIC_EVAL", 1, &inner)
                             ? inner
                             : anyval_format(gc_, "(-SYMBOLIC_EVAL %a)", rhs);
  }
  return source_.right_side;
}

bool twin_reads_symbolically(Anyval* right);

bool CompileAction::right_side_symbolic() const {
  if (twin_pending_) return twin_reads_symbolically(source_.right_side);
  Anyval* inner = nullptr;
  return call_arguments(source_.right_side, "-SYMBOLIC_EVAL", 1, &inner);
}

void CompileAction::bind(Analysis& a, bool symbolic, Anyval* target, Anyval* value) {
  Anyval* array = nullptr;
  Anyval* column = nullptr;
  if (headed_by(target, "-SUBSCRIPT") && anyval_matches(target, "(-SUBSCRIPT %a (.. %a))", &array, &column))
    target = anyval_format(gc_, "(-colref %a %a)", array, column);
  a.bindings = push(gc_, a.bindings,
                    anyval_format(gc_, "(%a %a)", target, symbolic_wrap(symbolic, value)));
}

Analysis CompileAction::analyse(bool symbolic, Anyval* target, Anyval* value) {
  Analysis a;
  if (target == nullptr) return a;
  Anyval *rows = nullptr, *cols = nullptr, *x = nullptr, *indexes = nullptr;
  Cons* elements = nullptr;
  if (headed_by(target, "-mkMatrix") && anyval_matches(target, "(-mkMatrix %a %a %...)", &rows, &cols, &elements)) {
    const int32_t r = count_of(rows);
    const int32_t c = count_of(cols);
    if (r == 0 || c == 0) return a;
    Anyval *value_rows = nullptr, *value_cols = nullptr;
    Cons* value_elements = nullptr;
    const bool literal =
        value != nullptr &&
        anyval_matches(value, "(-mkMatrix %a %a %...)", &value_rows, &value_cols,
                       &value_elements) &&
        count_of(value_rows) == r && count_of(value_cols) == c;
    if (!literal && value != nullptr)
      a.bindings = push(gc_, a.bindings, fmt("(-RHS %a)", symbolic_wrap(symbolic, value)));
    int32_t k = 0;
    Cons* v = value_elements;
    for (Cons* e = elements; e != nullptr; e = e->tl(), ++k) {
      Anyval* part = nullptr;
      if (literal) {
        part = v != nullptr ? v->hd() : nullptr;
        if (v != nullptr) v = v->tl();
      } else if (value != nullptr) {
        Anyval* reference = anyval_format(gc_, "(-SUBSCRIPT %a  ((-plus %n ORIGIN)   (-plus %n ORIGIN)) )",
                                          value_of(aIdentifier::mk(gc_, "-RHS")), k / c, k % c);
        part = symbolic_wrap(symbolic,
                             anyval_format(gc_, "(-symbolic_switch %a   (-GetNth     (-mkListOfUV %a) 0))",
                                           reference, reference));
      }
      a.prepend(analyse(symbolic, e->hd(), part), gc_);
    }
    return a;
  }
  if (headed_by(target, "-SUBSCRIPT") && anyval_matches(target, "(-SUBSCRIPT %i %l)", &x, &indexes)) {
    Cons* kept = nullptr;
    for (const sCons* c = as<sList>(indexes)->_list; c != nullptr; c = c->_tl) {
      Anyval* index = static_cast<Anyval*>(c->_hd);
      kept = push(gc_, kept, is_kind(index, Id) && !is_named(index, "..") ? index
                                                                          : value_of(sComplexZero));
      a.index_variables = free_identifiers(gc_, index, true, a.index_variables);
    }
    a.matrices = push(gc_, a.matrices,
                      anyval_format(gc_, "(-mkListOfUV (-MATRIX_DEF %a)              (-mkListOfUV ^%c)) ",
                                    x, engine_cons_reverse_copy(gc_, kept)));
    a.indexed = push(gc_, a.indexed, x);
    Anyval* unknown = value_of(aUnitedValue::mk(gc_, value_of(sIndeterminateUnitZero),
                                                value_of(aMatrix::mk(gc_, 1, 1, aMatrix::mkDbl(gc_, 1), nullptr))));
    a.defaults = push(gc_, a.defaults, anyval_format(gc_, "(%a %a)", x, unknown));
    bind(a, symbolic, target, value);
    return a;
  }
  if (is_kind(target, Id)) {
    a.names = push(gc_, a.names, target);
    bind(a, symbolic, target, value);
    return a;
  }
  if (headed_by(target, "-DEFAULT_0") && anyval_matches(target, "(-DEFAULT_0 %a)", &x)) {
    a.names = push(gc_, a.names, x);
    a.defaults = push(gc_, a.defaults, anyval_format(gc_, "(%a %a)", x, value_of(sComplexZero)));
    bind(a, symbolic, x, value);
    return a;
  }
  throw keys::CANNOT_BE_DEFINED;
}

// The values of a compile's globals on the machine stack (where the collector sees them), in
// collected memory when there are many.
class GlobalValueArray {
 public:
  GlobalValueArray(ItsAllocator* gc, int32_t count) : data_(inline_), count_(count) {
    if (count > INLINE)
      data_ = static_cast<Anyval**>(gc_alloc_checked(sizeof(Anyval*) * count, gc));
  }
  GlobalValueArray(const GlobalValueArray&) = delete;
  GlobalValueArray& operator=(const GlobalValueArray&) = delete;
  Anyval*& operator[](int32_t k) { return data_[k]; }
  GlobalValues view() const { return {data_, count_}; }

 private:
  static constexpr int32_t INLINE = 8;
  Anyval* inline_[INLINE] = {};
  Anyval** data_;
  int32_t count_;
};

// One entry per distinct name, first occurrence kept, in list order.
Cons* distinct(ItsAllocator* gc, Cons* list) {
  Cons* kept = nullptr;
  for (Cons* c = list; c != nullptr; c = c->tl())
    if (!contains_identifier(kept, c->hd())) kept = Cons::mk(gc, c->hd(), kept);
  return engine_cons_reverse_copy(gc, kept);
}

void CompileAction::construct_names() {
  // A plain name defines itself (the analysis of the left side comes to that).
  if (is_kind(source_.left_side, Id)) {
    defined_ = Cons::mk(gc_, source_.left_side, nullptr);
    if (right_side_symbolic()) mark_symbolic_names();
    return;
  }
  Parts p = read_sides();
  define_names(p);
  if (defined_ != nullptr && p.symbolic) mark_symbolic_names();
}

void CompileAction::ensure_built() {
  if (built_) return;
  built_ = true;
  Cons* registered = defined_;
  try {
    construct();
  } catch (const char* text) {
    make_error_action(text);
  }
  defined_ = registered;  // the dependency manager knows these names already
}

void CompileAction::construct() {
  Parts p = read_sides();
  define_names(p);
  analyse_values(p);
  make_expression(p);
  rewrite_recursive_function(p);
  if (defined_ == nullptr) {
    expression_ = p.expression;
    return;
  }
  expression_ = protect(p, nest_bindings(p.bindings));
  if (p.symbolic) mark_symbolic_names();
}

CompileAction::Parts CompileAction::read_sides() {
  Parts p;
  p.left = source_.left_side;
  p.right = right_side();
  Anyval* inner = nullptr;
  p.symbolic = call_arguments(p.right, "-SYMBOLIC_EVAL", 1, &inner);
  if (p.symbolic) p.right = inner;
  p.ids = is_kind(p.left, Id) && is_kind(p.right, Id);
  if (p.symbolic && is_kind(p.left, Id) && same_identifier(p.left, p.right))
    p.right = fmt("'%a", p.right);
  return p;
}

void CompileAction::define_names(Parts& p) {
  // The names defined, from the left side alone.
  Analysis first = analyse(p.symbolic, p.left, nullptr);
  Cons* indexed = first.indexed;
  defined_ = Analysis::append(gc_, first.indexed, first.names);
  Cons* twins = nullptr;
  for (Cons* c = indexed; c != nullptr; c = c->tl())
    twins = Cons::mk(gc_, add_mark_to_value(gc_, c->hd(), NameMark::rhs), twins);
  p.twins = engine_cons_reverse_copy(gc_, twins);
  // Elements defined one by one read the earlier matrix through its twin.
  if (first.matrices != nullptr) p.right = replace_identifiers(gc_, p.right, indexed, p.twins);
}

void CompileAction::analyse_values(Parts& p) {
  p.second = analyse(p.symbolic, p.left, p.right);
  // One matrix definition per name, the first kept.
  Cons* names = nullptr;
  Cons* matrices = nullptr;
  for (Cons* c = p.second.matrices; c != nullptr; c = c->tl()) {
    Anyval* name = nullptr;
    Anyval* rest = nullptr;
    if (anyval_matches(c->hd(), "(-mkListOfUV (-MATRIX_DEF %i) %a)", &name, &rest) &&
        contains_identifier(names, name))
      continue;
    if (name != nullptr) names = Cons::mk(gc_, name, names);
    matrices = Cons::mk(gc_, c->hd(), matrices);
  }
  p.matrices = engine_cons_reverse_copy(gc_, matrices);
  p.second.indexed = engine_cons_reverse_copy(gc_, names);
  p.plain = distinct(gc_, p.second.names);
  p.variables = distinct(gc_, p.second.index_variables);
  p.bindings = engine_cons_reverse_copy(gc_, p.second.bindings);
}

void CompileAction::make_expression(Parts& p) {
  // A plot's free names default to the plot variable marker.
  Cons* plot_defaults = nullptr;
  p.expression = p.right;
  if (headed_by(p.right, "-plot") && anyval_matches(p.right, "(-plot *%...)")) {
    for (Cons* c = free_identifiers(gc_, p.right, false, nullptr); c != nullptr; c = c->tl())
      plot_defaults = push(gc_, plot_defaults,
                           anyval_format(gc_, "(%a %a)", c->hd(),
                                         value_of(aString::mk(gc_, "-plotvar"))));
    p.expression = fmt("(-RANGE_LOOP_PROTECT %a)", p.right);
    plot_ = true;
  }
  defaults_ = Analysis::append(gc_, p.second.defaults, plot_defaults);
  p.expression = symbolic_wrap(p.symbolic, p.expression);
}

void CompileAction::rewrite_recursive_function(Parts& p) {
  // f := lambda whose body calls f: bound through a let, so the body sees the new f.
  Anyval* lambda_body = nullptr;
  if (list_length(defined_) != 1 ||
      !headed_by(p.right, "-lambda") || !anyval_matches(p.right, "(-lambda (*%...) %a)", &lambda_body) ||
      !calls(lambda_body, defined_->hd()))
    return;
  Anyval* f = defined_->hd();
  Anyval* r = symbolic_wrap(p.symbolic, p.right);
  Anyval* form = anyval_format(gc_, "(-let ((%a %a))   %a)", f, r, f);
  Anyval* marked = add_mark_to_value(gc_, f, NameMark::f);
  if (p.symbolic)
    defaults_ = nullptr;
  else
    defaults_ = Analysis::append(
        gc_, cons_list_of(gc_, 1, anyval_format(gc_, "(%a %a)", marked,
                                                value_of(aString::mk(gc_, "-undefined")))),
        defaults_);
  Anyval* test = p.symbolic ? fmt("(-SYMBOLIC_EVAL %a)", f) : marked;
  p.bindings = cons_list_of(
      gc_, 1,
      anyval_format(gc_, "(%a %a)", f,
                    anyval_format(gc_, "(-ts_if (IsLambda %a) %a %a)", test, r, form)));
}

Anyval* CompileAction::nest_bindings(Cons* bindings) {
  // The bindings as nested applications around the list of the defined names; a let when
  // some binding has another shape.
  Anyval* body = anyval_format(gc_, "(-mkListOfUV ^%c)", defined_);
  for (Cons* c = engine_cons_reverse_copy(gc_, bindings); c != nullptr; c = c->tl()) {
    Anyval *name = nullptr, *v = nullptr, *op = nullptr, *x = nullptr, *index = nullptr;
    if (anyval_matches(c->hd(), "(%i %a)", &name, &v))
      body = anyval_format(gc_, "((-lambda (%a) %a) %a)", name, body, v);
    else if (anyval_matches(c->hd(), "((%i %i %a) %a)", &op, &x, &index, &v))
      body = anyval_format(gc_,
                           "((-lambda (%a)   (-sequence        ((-localassign (%a %a %a) %a)  "
                           "       %a)))  (TranslateSymbolicExpression %a))",
                           x, op, x, index, v, body, x);
    else
      return anyval_format(gc_, "(-let %c (-mkListOfUV ^%c))", bindings, defined_);
  }
  return body;
}

// x[i := rhs with one range variable and nothing else defined: the loop's whole-range form of
// rhs (0 when it has none). The right side reads x through its twin.
Anyval* CompileAction::whole_range(const Parts& p) {
  Anyval* zero = value_of(sComplexZero);
  if (list_length(p.matrices) != 1 || list_length(p.variables) != 1 || p.plain != nullptr ||
      list_length(p.bindings) != 1)
    return zero;
  Anyval *x = nullptr, *index = nullptr, *right = nullptr;
  if (!anyval_matches(p.bindings->hd(), "((-SUBSCRIPT %i (%i)) %a)", &x, &index, &right) ||
      !same_identifier(index, p.variables->hd()))
    return zero;
  return whole_range_formula(gc_, index, right, p.symbolic, Analysis::append(gc_, p.twins, p.second.indexed));
}

Anyval* CompileAction::protect(const Parts& p, Anyval* body) {
  // The range loop's placeholders, one pair per plain name.
  Cons* dummy1 = nullptr;
  Cons* dummy2 = nullptr;
  Cons* zeros = nullptr;
  for (int32_t i = list_length(p.plain) - 1; i >= 0; --i) {
    char name[40];
    std::snprintf(name, sizeof name, "-dummy-ca1-%d", i);
    dummy1 = Cons::mk(gc_, value_of(aIdentifier::mk(gc_, name)), dummy1);
    std::snprintf(name, sizeof name, "-dummy-ca2-%d", i);
    dummy2 = Cons::mk(gc_, value_of(aIdentifier::mk(gc_, name)), dummy2);
    zeros = Cons::mk(gc_, value_of(sComplexZero), zeros);
  }
  if (p.matrices == nullptr)
    return p.ids ? fmt("(-RANGE_LOOP_PROTECT %a)", body)
                 : fmt("(-RANGE_LOOP_PROTECT () %a)", body);
  // Matrices defined element by element: a range loop over their index variables.
  Cons* matrices = p.matrices;
  if (p.symbolic) {
    Cons* wrapped = nullptr;
    for (Cons* c = matrices; c != nullptr; c = c->tl()) {
      Anyval *a = nullptr, *b = nullptr;
      wrapped = Cons::mk(gc_, anyval_matches(c->hd(), "(-mkListOfUV %a %a)", &a, &b)
                                  ? anyval_format(gc_, "(-mkListOfUV (-SYMBOLIC_EVAL %a) %a)", a, b)
                                  : c->hd(),
                         wrapped);
    }
    matrices = engine_cons_reverse_copy(gc_, wrapped);
  }
  body = anyval_format(gc_,
                       "(-range_loop   (-mkListOfUV ^%c)  (-mkListOfUV ^%c)  (-mkListOfUV ^%c)  "
                       "(-lambda (^%c ^%c ^%c ^%c ^%c) %a)  ORIGIN %a)",
                       matrices, zeros, p.variables, p.second.indexed, dummy1, p.twins, dummy2,
                       p.variables, body, whole_range(p));
  return anyval_format(gc_, "(-RANGE_LOOP_PROTECT %c %a)",
                       Analysis::append(gc_, p.variables, defined_), body);
}

void CompileAction::mark_symbolic_names() {
  Cons* marked = nullptr;
  for (Cons* c = defined_; c != nullptr; c = c->tl())
    marked = Cons::mk(gc_, add_mark_to_value(gc_, c->hd(), NameMark::s), marked);
  defined_ = engine_cons_reverse_copy(gc_, marked);
}

void CompileAction::make_error_action(const char* text) {
  built_ = true;
  defaults_ = nullptr;
  defined_ = nullptr;
  plot_ = false;
  source_.optimise = false;
  expression_ = anyval_format(gc_, "(-mkError %s)", text);
}

Anyval* CompileAction::compile(Anyval* expression, Anyval* environment) {
  if (source_.compiler == nullptr) return nullptr;
  XfnCallContext ctx{gc_, nullptr};
  sAnyval* inputs[2] = {environment, expression};
  sAnyval* out = nullptr;
  source_.compiler->Eval(&ctx, 2, inputs, &out);
  return static_cast<Anyval*>(out);
}

SharedShape* CompileAction::shape() {
  if (!shape_known_) {
    shape_known_ = true;
    if (shared_ != nullptr && !source_.optimise)
      shape_.find(gc_, shared_, source_.environment, source_.left_side, right_side());
  }
  SharedShape* entry = shape_.entry();
  return entry != nullptr && entry->state >= 0 ? entry : nullptr;
}

bool compile_same_free_names(const Cons* a, const Cons* b) {
  for (; a != nullptr && b != nullptr; a = a->tl(), b = b->tl()) {
    const char* x = identifier_name(a->hd());
    const char* y = identifier_name(b->hd());
    if (x == nullptr || y == nullptr || std::strcmp(x, y) != 0 ||
        as<sIdentifier>(a->hd())->_error != as<sIdentifier>(b->hd())->_error)
      return false;
  }
  return a == nullptr && b == nullptr;
}

void CompileAction::learn_shape_names(SharedShape* shape) {
  shape->state = -1;
  sAnyval* names = nullptr;
  XfnCallContext ctx{gc_, nullptr};
  sAnyval* inputs[3] = {nullptr, shape_.numbered(gc_, expression_), value_of(sComplexOne)};
  if (source_.compiler->Eval(&ctx, 3, inputs, &names) != S_OK || !is_kind(names, List)) return;
  const Cons* numbered = static_cast<const Cons*>(as<sList>(names)->_list);
  if (!compile_same_free_names(shape_.named_list(gc_, numbered), static_cast<const Cons*>(free_))) return;
  shape->free = numbered;
  shape->state = 1;
}

const Cons* CompileAction::free_names() {
  if (free_known_) return static_cast<const Cons*>(free_);
  SharedShape* shared = source_.compiler != nullptr ? shape() : nullptr;
  if (shared != nullptr && shared->state == 1) {
    free_ = shape_.named_list(gc_, shared->free);
    free_known_ = true;
    return static_cast<const Cons*>(free_);
  }
  ensure_built();
  sAnyval* names = nullptr;
  if (source_.compiler != nullptr) {
    XfnCallContext ctx{gc_, nullptr};
    sAnyval* inputs[3] = {nullptr, expression_, value_of(sComplexOne)};
    if (source_.compiler->Eval(&ctx, 3, inputs, &names) != S_OK) names = nullptr;
  }
  if (is_kind(names, List)) {
    free_ = as<sList>(names)->_list;
    free_known_ = true;
    if (shared != nullptr && shared->state == 0) learn_shape_names(shared);
  } else {
    compile_alone();
  }
  return static_cast<const Cons*>(free_);
}

Anyval* CompileAction::compile_alone() {
  ensure_built();
  Anyval* compiled = compiled_ = compile(expression_, nullptr);
  free_ = is_kind(compiled, Lam) ? as<sLambda>(compiled)->_bvs : nullptr;
  free_known_ = true;
  return compiled;
}


bool is_range_value(const sAnyval* v) {
  return is_kind(v, Rng) || (is_kind(v, UnitedValue) && is_kind(as<sPair>(v)->_first, Rng));
}

constexpr const char* COMPILE10_NAMES[] = {"Compile10",  "-mkEnv",
                                           "-mkListOfUV", "-mkListAllowAllUnits",
                                           "-mkList",     "NotifyIntermediate",
                                           nullptr};

void CompileAction::learn_shape_globals(SharedShape* shape) {
  // The loop of execute over the numbered free names: the built-ins' texts are the same in
  // every definition of the shape, and the worksheet's names taken out are no globals.
  Cons* globals = nullptr;
  Cons* paired_hidden = nullptr;
  Cons* checked = nullptr;
  for (const Cons* free = shape->free; free != nullptr; free = free->tl()) {
    Anyval* name = free->hd();
    if (!is_kind(name, Id) || taken_out(free)) continue;
    Anyval* unmarked = unmark_reported_name(gc_, name);
    const char* text = identifier_name(unmarked);
    Anyval* global = text != nullptr && !is_input_name(text) ? source_.environment->lookup(text)
                                                             : nullptr;
    if (global == nullptr) continue;
    checked = Cons::mk(gc_, unmarked, checked);
    for (const Cons* h = hidden_arguments(global); h != nullptr; h = h->tl()) {
      if (contains_identifier(paired_hidden, h->hd())) continue;
      paired_hidden = Cons::mk(gc_, h->hd(), paired_hidden);
      globals = Cons::mk(gc_, value_of(aPair::mk(gc_, h->hd(), h->hd())), globals);
    }
    globals = Cons::mk(gc_, value_of(aPair::mk(gc_, unmarked, name)), globals);
  }
  shape->globals = globals;
  shape->range_checked = checked;
  shape->globals_known = true;
}

bool CompileAction::execute_shared(Result* out, Environment* environment) {
  SharedShape* shared = known_shape();
  if (shared == nullptr || plot_ || source_.environment == nullptr || environment == nullptr)
    return false;
  if (!shared->globals_known) learn_shape_globals(shared);
  if (shared->globals == nullptr || defaults_ != nullptr) return false;
  // A built-in's name the worksheet defines as a range where it is read is no global there;
  // each name is looked up once for that and for its value (the value of a global's name of
  // the same text, as compile_with_globals would find it).
  struct Answer {
    const char* text;
    Anyval* value;
  };
  Answer answers[4];
  int answered = 0;
  for (const Cons* c = shared->range_checked; c != nullptr; c = c->tl()) {
    const char* text = identifier_name(c->hd());
    Anyval* v = environment->lookup(text);
    if (is_range_value(v)) return false;
    if (answered < 4) answers[answered++] = {text, v};
  }
  GlobalValueArray values(gc_, list_length(shared->globals));
  int32_t count = 0;
  for (const Cons* g = shared->globals; g != nullptr; g = g->tl()) {
    const char* name = identifier_name(as<sPair>(g->hd())->_second);
    const UnmarkedName unmarked(gc_, name, {NameMark::md, NameMark::re, NameMark::rf, NameMark::r});
    Anyval* v = nullptr;
    bool found = false;
    for (int k = 0; k < answered && !found; ++k)
      if (std::strcmp(answers[k].text, unmarked.text()) == 0) {
        v = answers[k].value;
        found = true;
      }
    if (!found) v = environment->lookup(unmarked.text());
    if (v == nullptr || is_kind(v, Err) || is_range_value(v)) return false;
    values[count++] = v;
  }
  compiled_ = nullptr;
  Anyval* compiled =
      compile_with_values(const_cast<Cons*>(shared->globals), values.view(), environment);
  if (compiled == nullptr) return false;
  Anyval* defaults = nullptr;
  *out = {0, new_eval_action(gc_, compiled, source_.evaluator, defaults,
                             shared_run_ ? &shape_ : nullptr)};
  return true;
}

void CompileAction::execute(Result* out, Environment* environment) {
  if (source_.optimise) {
    optimised(out, environment);
    return;
  }
  if (execute_shared(out, environment)) return;
  // Each global the program reads, as (name as the worksheet writes it . name as compiled).
  Cons* globals = nullptr;
  Cons* paired_hidden = nullptr;
  const Cons* numbered = nullptr;
  for (const Cons* free = free_names(numbered); free != nullptr;
       free = free->tl(), numbered = numbered != nullptr ? numbered->tl() : nullptr) {
    Anyval* name = free->hd();
    if (!plot_) {
      // A worksheet name the shape took out is no built-in: no look-up.
      if (!is_kind(name, Id) || taken_out(numbered)) continue;
      const char* text = identifier_name(unmark_reported_name(gc_, name));
      Anyval* global = text != nullptr && !is_input_name(text) && source_.environment != nullptr
                           ? source_.environment->lookup(text)
                           : nullptr;
      if (global == nullptr) continue;
      if (environment != nullptr && is_range_value(environment->lookup(text))) continue;
      // A built-in's hidden arguments are read where the expression is compiled with the
      // globals' values: they go with them.
      for (const Cons* h = hidden_arguments(global); h != nullptr; h = h->tl()) {
        if (contains_identifier(paired_hidden, h->hd())) continue;
        paired_hidden = Cons::mk(gc_, h->hd(), paired_hidden);
        globals = Cons::mk(gc_, value_of(aPair::mk(gc_, h->hd(), h->hd())), globals);
      }
    }
    globals =
        Cons::mk(gc_, value_of(aPair::mk(gc_, unmark_reported_name(gc_, name), name)), globals);
  }
  Anyval* defaults = defaults_ != nullptr ? make_table_env(gc_, defaults_) : nullptr;
  if (globals == nullptr || source_.environment == nullptr) {
    // The program compiled alone runs (kept for every run after a reset).
    if (compiled_ == nullptr) compile_alone();
    *out = {0, new_eval_action(gc_, compiled_, source_.evaluator, defaults)};
    return;
  }
  compiled_ = nullptr;  // only its free names are needed again
  Anyval* compiled = compile_with_globals(globals, environment, defaults);
  if (compiled == nullptr) {
    ensure_built();
    compiled = compile10_program(globals);
  }
  *out = {0, new_eval_action(gc_, compiled, source_.evaluator, defaults,
                             shared_run_ ? &shape_ : nullptr)};
}

// The evaluation's environment: the defaults in front of the position's.
Environment* evaluation_environment(ItsAllocator* gc, Environment* environment, Anyval* defaults) {
  Environment* table = environment_of(defaults);
  if (table == nullptr) return environment;
  return environment != nullptr ? new_env_chain(gc, table, environment) : table;
}

// Looks every name it is told up in the evaluation's environment, so that the computation
// depends on it.
class LookupRecorder final : public EnvObserver {
 public:
  explicit LookupRecorder(Environment* environment) : environment_(environment) {}
  int32_t name_looked_up(const char* name) override {
    environment_->lookup(name);
    return 0;
  }

 private:
  Environment* environment_;
};

// The value the evaluator binds to a program's parameter of that name (range marks taken
// off), or null where it binds none or maps over it (unknown names, errors, ranges).
Anyval* parameter_value(ItsAllocator* gc, Environment* environment, const char* name) {
  const UnmarkedName unmarked(gc, name, {NameMark::md, NameMark::re, NameMark::rf, NameMark::r});
  Anyval* v = environment->lookup(unmarked.text());
  if (v == nullptr || is_kind(v, Err) || is_range_value(v)) return nullptr;
  return v;
}

Anyval* CompileAction::compile_with_globals(Cons* globals, Environment* environment,
                                            Anyval* defaults) {
  // What evaluating the program of compile10_program would do: bind its parameters in the
  // evaluation's environment, make the table of the globals' values and compile the expression
  // with it in front of the built-in functions of the global chain. Anything out of the plain
  // way (no environment, a value that is no plain value, no program) takes that program.
  shared_run_ = false;
  if (environment == nullptr) return nullptr;
  Environment* given = evaluation_environment(gc_, environment, defaults);
  GlobalValueArray values(gc_, list_length(globals));
  int32_t count = 0;
  for (Cons* g = globals; g != nullptr; g = g->tl()) {
    const auto* pair = as<sPair>(g->hd());
    Anyval* v = parameter_value(gc_, given, identifier_name(pair->_second));
    if (v == nullptr) return nullptr;
    values[count++] = v;
  }
  return compile_with_values(globals, values.view(), given);
}

Anyval* CompileAction::compile_with_values(Cons* globals, GlobalValues values,
                                           Environment* given) {
  shared_run_ = false;
  // The built-in functions of the global chain, every name asked for looked up in the
  // evaluation's environment too (made when first needed).
  Environment* made = nullptr;
  const auto functions = [&] {
    if (made == nullptr) {
      auto* recorder = new_environment<LookupRecorder>(gc_, given);
      made = new_filtering_env(gc_, new_observer_env(gc_, source_.environment, recorder),
                               &FilterFunctions::instance());
    }
    return made;
  };
  if (Anyval* kept = kept_.find(globals, values, functions)) {
    shared_run_ = kept_from_shape_;
    return kept;
  }
  // A definition of a shape met before runs the shape's program under its own names.
  SharedShape* shared = shape();
  if (shared != nullptr && shared->state != 1) shared = nullptr;
  if (shared != nullptr) {
    if (Anyval* program = shared->program.find(globals, values, functions)) {
      kept_.adopt(program, shared->program);
      kept_from_shape_ = shared_run_ = true;
      return program;
    }
  }
  // The table of the globals' values, (name value) in the globals' order.
  Cons* cells = nullptr;
  int32_t k = 0;
  for (Cons* g = globals; g != nullptr; g = g->tl(), ++k) {
    Cons* cell =
        cons_list_of(gc_, 2, static_cast<Anyval*>(as<sPair>(g->hd())->_first), values.values[k]);
    cells = Cons::mk(gc_, value_of(aList::mk(gc_, cell, 0)), cells);
  }
  Environment* table = environment_of(make_table_env(gc_, engine_cons_reverse_copy(gc_, cells)));
  ensure_built();
  KeptProgram& keeper = shared != nullptr ? shared->program : kept_;
  Environment* noted = keeper.recording(
      gc_, shared != nullptr ? shape_.naming_environment(gc_, functions()) : functions());
  Anyval* source = shared != nullptr ? shape_.numbered(gc_, expression_) : expression_;
  Anyval* compiled = compile(source, make_env_value(gc_, new_env_chain(gc_, noted, table)));
  if (!runs_in_environment(compiled)) {
    keeper.forget();
    return nullptr;
  }
  keeper.keep(gc_, compiled, globals, values);
  kept_from_shape_ = shared_run_ = shared != nullptr;
  if (shared != nullptr) kept_.adopt(compiled, shared->program);
  if (kept_.holds()) {
    // The runs after a reset mostly take the kept program: the expression is built again
    // from the sides when it is compiled again.
    expression_ = nullptr;
    built_ = false;
  }
  return compiled;
}

Anyval* CompileAction::compile10_program(Cons* globals) {
  Cons* pairs = nullptr;
  for (Cons* g = engine_cons_reverse_copy(gc_, globals); g != nullptr; g = g->tl()) {
    const auto* pair = as<sPair>(g->hd());
    pairs = Cons::mk(gc_, anyval_format(gc_, "`(%a ,%a)", static_cast<Anyval*>(pair->_first),
                                        static_cast<Anyval*>(pair->_second)),
                     pairs);
  }
  Environment* restricted =
      new_unmangling_env(gc_, new_restricted_env(source_.environment, gc_, COMPILE10_NAMES));
  Anyval* call = anyval_format(gc_, "(Compile10 (-mkEnv %a) '%a)",
                               anyval_format(gc_, "(-mkListOfUV ^%c)", pairs), expression_);
  return compile(call, make_env_value(gc_, restricted));
}

void CompileAction::optimised(Result* out, Environment* environment) {
  Anyval* e = right_side();
  Anyval* inner = nullptr;
  const bool wrapped = call_arguments(e, "-SYMBOLIC_EVAL", 1, &inner);
  if (wrapped) e = inner;
  Anyval* expression = is_kind(e, APair) ? static_cast<Anyval*>(as<sPair>(e)->_first) : e;
  Anyval* component = is_kind(e, APair) ? static_cast<Anyval*>(as<sPair>(e)->_second) : nullptr;
  Anyval* compiled =
      compile(anyval_format(gc_, "(-Optimize10 '%a %a)", expression, component), nullptr);
  sAnyval* o = nullptr;
  if (source_.evaluator != nullptr && environment != nullptr) {
    XfnCallContext ctx{gc_, nullptr};
    sAnyval* inputs[2] = {compiled,
                          make_env_value(gc_, new_filtering_env(gc_, environment,
                                                                &FilterOutRanges::instance()))};
    source_.evaluator->Eval(&ctx, 2, inputs, &o);
  }
  Anyval* result = static_cast<Anyval*>(o);
  if (result == nullptr || is_kind(result, Err)) result = expression;
  if (wrapped) result = fmt("(-SYMBOLIC_EVAL %a)", result);
  *out = {0, new_compile_action(gc_, source_.compiler, source_.evaluator, source_.environment,
                                source_.left_side, result, false)};
}

Cons* CompileAction::used_names_of(const Cons* free, const Cons* numbered) {
  Cons* used = nullptr;
  for (const sCons* c = free; c != nullptr;
       c = c->_tl, numbered = numbered != nullptr ? numbered->tl() : nullptr) {
    Anyval* name = unmark_reported_name(gc_, static_cast<Anyval*>(c->_hd));
    used = Cons::mk(gc_, name, used);
    // The hidden arguments of a built-in it calls (TOL, ORIGIN ...) are read as well.
    const char* text = is_kind(name, Id) ? identifier_name(name) : nullptr;
    if (text == nullptr || source_.environment == nullptr || taken_out(numbered)) continue;
    for (const Cons* h = hidden_arguments(source_.environment->lookup(text)); h != nullptr;
         h = h->tl())
      if (!contains_identifier(used, h->hd())) used = Cons::mk(gc_, h->hd(), used);
  }
  return used;
}

void CompileAction::used_name_texts(NameSink& out) {
  SharedShape* shared = used_known_ ? nullptr : known_shape();
  if (shared == nullptr) {
    Action::used_name_texts(out);
    return;
  }
  if (!shared->used_known) {
    shared->used = used_names_of(shared->free, shared->free);
    shared->used_known = true;
  }
  // As used_names answers them (newest first), without making the list.
  for (const Cons* c = shared->used; c != nullptr; c = c->tl())
    if (const char* name = identifier_name(shape_.name_for(gc_, c->hd()))) out.name(name);
}

Cons* CompileAction::used_names() {
  if (used_known_) return used_;
  // A shape's names are found once in numbered form; each definition reads its own names in
  // place of the numbers (the list is made at each call and not kept).
  if (SharedShape* shared = known_shape()) {
    if (!shared->used_known) {
      shared->used = used_names_of(shared->free, shared->free);
      shared->used_known = true;
    }
    Cons* reversed = nullptr;
    for (const Cons* c = shared->used; c != nullptr; c = c->tl())
      reversed = Cons::mk(gc_, shape_.name_for(gc_, c->hd()), reversed);
    return engine_cons_reverse_copy(gc_, reversed);
  }
  used_known_ = true;
  const Cons* numbered = nullptr;
  const Cons* free = free_names(numbered);
  used_ = used_names_of(free, numbered);
  return used_;
}

// True when the twin of a definition whose right side is `right` reads its right side
// symbolically: (-SYMBOLIC_EVAL right), or e of a right side (-SYMBOLIC_EVAL e) when e is.
bool twin_reads_symbolically(Anyval* right) {
  Anyval* inner = nullptr;
  return !call_arguments(right, "-SYMBOLIC_EVAL", 1, &inner) ||
         call_arguments(inner, "-SYMBOLIC_EVAL", 1, &inner);
}

// The symbolic twin of a plain name's definition until it is first needed: its names come from
// the left side alone; the compile action is made at the first run or question.
class TwinAction final : public Action {
 public:
  TwinAction(CENode* node, Anyval* left, Anyval* right, bool optimise)
      : node_(node), left_(left), right_(right), optimise_(optimise) {}
  void execute(Result* out, Environment* environment) override {
    full()->execute(out, environment);
  }
  Cons* defined_names() override {
    if (full_ != nullptr) return full_->defined_names();
    ItsAllocator* gc = node_->allocator();
    Anyval* name = twin_reads_symbolically(right_) ? add_mark_to_value(gc, left_, NameMark::s)
                                                   : left_;
    return Cons::mk(gc, name, nullptr);
  }
  void defined_name_texts(NameSink& out) override {
    if (full_ != nullptr) return full_->defined_name_texts(out);
    const char* name = identifier_name(left_);
    if (!twin_reads_symbolically(right_)) {
      if (name != nullptr) out.name(name);
      return;
    }
    out.name(std::string(name != nullptr ? name : "") + mark_text(NameMark::s));
  }
  Cons* used_names() override { return full()->used_names(); }
  CompileAction* full() {
    if (full_ == nullptr) {
      NodeEngine* engine = node_->engine();
      full_ = static_cast<CompileAction*>(new_compile_action(
          node_->allocator(), engine->compiler(), engine->evaluator(),
          engine->global_environment(), left_, right_, optimise_,
          node_->dep_manager()->shared_programs(), true));
    }
    return full_;
  }

 private:
  CENode* node_;
  Anyval* left_;
  Anyval* right_;
  bool optimise_;
  CompileAction* full_ = nullptr;
};

}  // namespace

Action* new_twin_action(CENode* node, Anyval* left_side, Anyval* right_side, bool optimise) {
  if (!is_kind(left_side, Id)) {
    NodeEngine* engine = node->engine();
    return new_compile_action(node->allocator(), engine->compiler(), engine->evaluator(),
                              engine->global_environment(), left_side, right_side, optimise,
                              node->dep_manager()->shared_programs(), true);
  }
  return new (gc_alloc_checked(sizeof(TwinAction), node->allocator()))
      TwinAction(node, left_side, right_side, optimise);
}

Action* new_compile_action(ItsAllocator* gc, ITsxComponent* compiler, ITsxComponent* evaluator,
                           Environment* environment, Anyval* left_side, Anyval* right_side,
                           bool optimise, SharedPrograms* shared, bool twin) {
  auto* action = new (gc_alloc_checked(sizeof(CompileAction), gc)) CompileAction(
      gc, compiler, evaluator, environment, left_side, right_side, optimise, shared, twin);
  try {
    action->construct_names();
  } catch (const char* text) {
    action->make_error_action(text);
  }
  return action;
}

const CompileActionSource* compile_action_source(Action* action) {
  if (auto* twin = dynamic_cast<TwinAction*>(action)) action = twin->full();
  auto* compile = dynamic_cast<CompileAction*>(action);
  return compile != nullptr ? &compile->source() : nullptr;
}
