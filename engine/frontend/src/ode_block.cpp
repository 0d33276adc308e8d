#include "ode_block.h"

#include <cstring>
#include <string>

#include "gcext/gc_containers.h"
#include "ode_rules.h"
#include "processor.h"
#include "request_tree.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "valueops/engine_support.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

// A rule of the block broken: its message key becomes the block's value.
struct OdeError {
  const char* key;
};

// Component `index` of the state vector. Both engines subtract ORIGIN from subscripts, so the
// index is written from ORIGIN for either.
Anyval* state_component(ItsAllocator* gc, Anyval* function, int32_t index) {
  return anyval_format(gc, "(-SUBSCRIPT %a ((-plus %n ORIGIN)))", function, index);
}

bool same_name(const sAnyval* a, const sAnyval* b) {
  const char* x = identifier_name(a);
  const char* y = identifier_name(b);
  return x != nullptr && y != nullptr && std::strcmp(x, y) == 0;
}

// The name up to its first apostrophe, and the number of apostrophes from there.
std::string name_before_apostrophes(const char* name, int* apostrophes) {
  const char* mark = std::strchr(name, '\'');
  int n = 0;
  if (mark != nullptr)
    for (const char* p = mark; *p == '\''; ++p) ++n;
  if (apostrophes != nullptr) *apostrophes = n;
  return mark != nullptr ? std::string(name, mark) : std::string(name);
}

bool contains(const sAnyval* value, const sAnyval* term, int depth = 0) {
  if (value == term) return true;
  if (depth > 1000) return false;
  for (const sCons* c = first_cell(value); c != nullptr; c = c->_tl)
    if (contains(c->_hd, term, depth + 1)) return true;
  return false;
}

Cons* chain_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& values) {
  Cons* chain = nullptr;
  for (auto it = values.rbegin(); it != values.rend(); ++it) chain = Cons::mk(gc, *it, chain);
  return chain;
}

// An order x 1 matrix of the values: numbers as elements, anything else embedded.
Anyval* column_of(ItsAllocator* gc, const ts::gc_vector<Anyval*>& rows) {
  const int n = static_cast<int>(rows.size());
  aMatrix* m = aMatrix::mk(gc, n, 1, aMatrix::mkDbl(gc, n), nullptr, n * sizeof(double));
  for (int i = 0; i < n; ++i) {
    Anyval* v = rows[static_cast<size_t>(i)];
    if (is_kind(v, Num) && as<sComplex>(v)->data.ip == 0) {
      m->data.rvp[i] = as<sComplex>(v)->data.rp;
    } else {
      m->data.rvp[i] = make_embedded(v);
      m->_flags |= MATRIX_HAS_EMBEDDED;
    }
  }
  return value_of(m);
}

Anyval* error_expression(ItsAllocator* gc, const char* key) {
  return anyval_format(gc, "(-mkError %s)", key);
}

// The built-in path: one equation in one unknown function.
Anyval* single_equation(CProcessor& processor, const ts::gc_vector<Anyval*>& args) {
  ItsAllocator* gc = processor.allocator();
  const bool legacy = processor.legacy();
  // The values the worksheet places ahead of the user's arguments.
  const size_t leading = legacy ? 2 : 4;
  if (args.size() > leading + 3) throw OdeError{keys::ODE_TOO_MANY_ARGS};
  if (args.size() < leading + 2) throw OdeError{keys::ODE_TOO_FEW_ARGS};
  Anyval* a1 = args[0];
  Anyval* a2 = args[1];
  Anyval* variable = args[leading];
  if (!is_kind(variable, Id)) throw OdeError{keys::ODE_BAD_INDEP_VAR};
  Anyval* end = args[leading + 1];
  Anyval* steps = args.size() == leading + 3 ? args[leading + 2] : value_of(make_number(gc, 0, 0));

  Anyval* dummy = anyval_format(gc, "(-dummy)");
  Cons* lambdas = processor.blockConstraints(dummy, nullptr);

  Anyval* function = nullptr;
  int32_t order = 0;
  Anyval* solved = nullptr;
  bool have_equation = false;
  ts::gc_vector<Anyval*> conditions;
  for (const sCons* c = lambdas; c != nullptr; c = c->_tl) {
    auto* constraint = static_cast<Anyval*>(c->_hd);
    Anyval* slot = variable;
    derivProcessor first(gc, &slot);
    first.walk(constraint);
    if (!first.found) {
      conditions.push_back(constraint);
      continue;
    }
    if (have_equation) throw OdeError{keys::ODE_TOO_MANY_EQ};
    have_equation = true;
    derivProcessor second(gc, &slot, first.functionName);
    Anyval* walked = second.walk(constraint);
    Anyval* body = nullptr;
    if (!anyval_matches(walked, "(-lambda (-dummy) %a)", &body) || second.highestTerm == nullptr)
      throw OdeError{keys::ODE_COULD_NOT_SOLVE_FOR_DERIV};
    solved = solve_for_term(gc, body, second.highestTerm);
    if (solved == nullptr) throw OdeError{keys::ODE_COULD_NOT_SOLVE_FOR_DERIV};
    function = first.functionName;
    order = first.maxOrder;
  }
  if (!have_equation) throw OdeError{keys::ODE_NO_EQ};

  ts::gc_vector<Anyval*> points;
  for (Anyval* condition : conditions) {
    Anyval* called = nullptr;
    Anyval* point = nullptr;
    Anyval* value = nullptr;
    if (!anyval_matches(condition, "(-lambda (*%i) (-sub (%i %a) %a))", &called, &point, &value))
      throw OdeError{keys::ODE_TOO_MANY_EQ};
    points.push_back(called);
    points.push_back(point);
    points.push_back(value);
  }
  const int64_t count = static_cast<int64_t>(conditions.size());
  if (count < order) throw OdeError{keys::ODE_TOO_FEW_INIT};
  if (count > order) throw OdeError{keys::ODE_TOO_MANY_INIT};

  const std::string function_name = identifier_name(function);
  Cons* list = nullptr;
  for (size_t i = points.size(); i >= 3; i -= 3) {
    int apostrophes = 0;
    if (name_before_apostrophes(identifier_name(points[i - 3]), &apostrophes) != function_name)
      throw OdeError{keys::ODE_INCONSISTENT_INIT_COND};
    Anyval* item = anyval_format(gc, "`(%a ,%a ,%a)", value_of(make_number(gc, apostrophes, 0)),
                                 points[i - 2], points[i - 1]);
    list = Cons::mk(gc, item, list);
  }
  list = Cons::mk(gc, value_of(mkListAllowAllUnits_sUnIdent), list);

  ts::gc_vector<Anyval*> system;
  for (int32_t k = 1; k < order; ++k) system.push_back(state_component(gc, function, k));
  system.push_back(solved);
  return anyval_format(gc, "(-de_interp (-de_solve %c %a %a (-lambda (%a %a) %m) %a) %a)", list,
                       end, steps, variable, function, column_of(gc, system), a1, a2);
}

}  // namespace

Anyval* CAnyvalProcessor::walk(Anyval* value) {
  if (Anyval* replaced = rewrite(value)) return replaced;
  if (!is_kind(value, List)) return value;
  ts::gc_vector<Anyval*> items;
  for (const sCons* c = as<sList>(value)->_list; c != nullptr; c = c->_tl)
    items.push_back(walk(static_cast<Anyval*>(c->_hd)));
  return value_of(aList::mk(gc_, chain_of(gc_, items), as<sList>(value)->_error));
}

Anyval* derivProcessor::rewrite(Anyval* value) {
  Anyval* parameter = nullptr;
  Anyval* function = nullptr;
  Anyval* argument = nullptr;
  Anyval* point = nullptr;
  Anyval* order_value = nullptr;
  int32_t order = 0;
  bool derivative = false;
  if (anyval_matches(value, "(-DERIVATIVE (-lambda (%i) (%i %i)) %i)", &parameter, &function,
                     &argument, &point)) {
    derivative = true;
    order = 1;
  } else if (anyval_matches(value, "(NthDerivative (-lambda (%i) (%i %i)) %a %i)", &parameter,
                            &function, &argument, &order_value, &point)) {
    derivative = true;
    order = whole_number_of(order_value);
  } else if (anyval_matches(value, "(%i %a)", &function, &point) &&
             std::strchr(identifier_name(function), '\'') != nullptr) {
    int apostrophes = 0;
    const std::string name = name_before_apostrophes(identifier_name(function), &apostrophes);
    function = value_of(aIdentifier::mk(gc_, name.c_str()));
    order = apostrophes;
    derivative = true;
  }
  if (derivative && is_kind(point, Id)) {
    if ((functionName != nullptr && !same_name(functionName, function)) ||
        (*variableSlot != nullptr && !same_name(*variableSlot, point)))
      throw OdeError{keys::ODE_INCONSISTENT};
    if (functionName == nullptr) functionName = function;
    if (*variableSlot == nullptr) *variableSlot = point;
    found = true;
    Anyval* replacement = state_component(gc_, functionName, order);
    if (order > maxOrder) {
      maxOrder = order;
      highestTerm = replacement;
    }
    return replacement;
  }
  if (functionName != nullptr && anyval_matches(value, "(%i %i)", &function, &argument) &&
      same_name(functionName, function) && *variableSlot != nullptr &&
      same_name(*variableSlot, argument))
    return state_component(gc_, functionName, 0);
  return nullptr;
}

Anyval* solve_for_term(ItsAllocator* gc, Anyval* body, const sAnyval* term) {
  Anyval* accumulated = value_of(make_number(gc, 0, 0));
  Anyval* current = body;
  for (int steps = 0; current != term; ++steps) {
    if (steps > 100000 || !contains(current, term)) return nullptr;
    Anyval* op = nullptr;
    Anyval* left = nullptr;
    Anyval* right = nullptr;
    Anyval* operand = nullptr;
    if (anyval_matches(current, "(%i %a %a)", &op, &left, &right)) {
      const char* name = identifier_name(op);
      if (!contains(left, term)) {
        std::swap(left, right);
        if (std::strcmp(name, "-sub") == 0)
          accumulated = anyval_format(gc, "(-NEG %a)", accumulated);
        else if (std::strcmp(name, "-div") == 0)
          accumulated = anyval_format(gc, "(-div 1 %a)", accumulated);
      }
      const char* inverse = std::strcmp(name, "-plus") == 0   ? "(-sub %a %a)"
                            : std::strcmp(name, "-sub") == 0  ? "(-plus %a %a)"
                            : std::strcmp(name, "-mult") == 0 ? "(-div %a %a)"
                            : std::strcmp(name, "-div") == 0  ? "(-mult %a %a)"
                                                              : nullptr;
      if (inverse == nullptr) return nullptr;
      accumulated = anyval_format(gc, inverse, accumulated, right);
      current = left;
    } else if (anyval_matches(current, "(-NEG %a)", &operand)) {
      accumulated = anyval_format(gc, "(-NEG %a)", accumulated);
      current = operand;
    } else {
      return nullptr;
    }
  }
  return accumulated;
}

Anyval* odeClose(CProcessor& processor, int32_t location, Cons* arguments, bool partial) {
  ItsAllocator* gc = processor.allocator();
  try {
    if (!processor.insideSolveBlock())
      throw OdeError{partial ? keys::PDE_NO_GIVEN : keys::ODE_NO_GIVEN};
    ts::gc_vector<Anyval*> args;
    bool vector_argument = false;
    for (const sCons* c = arguments; c != nullptr; c = c->_tl) {
      args.push_back(static_cast<Anyval*>(c->_hd));
      vector_argument = vector_argument || anyval_matches(c->_hd, "(-mkMatrix *%...)");
    }
    // Engine version 9 has no rules: every block takes the built-in path.
    if (!vector_argument || processor.legacy()) return single_equation(processor, args);

    Cons* lambdas = processor.blockConstraints(anyval_format(gc, "(-dummy)"), nullptr);
    Anyval* goal = anyval_format(gc, "(%i %n %c %a $res)",
                                 partial ? "create-pde-solver-call" : "create-ode-solver-call",
                                 location, arguments, value_of(aList::mk(gc, lambdas, 0)));
    Anyval* call = ode_rules_query(goal);
    if (call == nullptr) throw OdeError{partial ? keys::PDE_BAD_BLOCK : keys::ODE_BAD_BLOCK};
    return call;
  } catch (const OdeError& e) {
    return error_expression(gc, e.key);
  }
}
