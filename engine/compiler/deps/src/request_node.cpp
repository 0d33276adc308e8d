#include "compiler/request_node.h"

#include <gc/gc.h>

#include <cstring>

#include "compiler/action.h"
#include "enginesupport/request_sexpression.h"
#include "list_heads.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "valueops/units.h"
#include "valuetemplates/pattern_matcher.h"
#include "valuetemplates/template_reader.h"

namespace {

bool is_placeholder(const sAnyval* v) { return is_named(v, "-PLACEHOLDER"); }

}  // namespace

CENode::CENode(NodeEngine* engine)
    : OrdListNode(engine->node_list()), Position(engine, static_cast<const OrdListNode*>(this)) {}

CENode::~CENode() {
  dep_manager()->remove_position(this, nullptr);
  unit_chain_ = nullptr;
  GC_FREE(environment_cell_);
}

void CENode::update(const sceComputeRequest* request) {
  if (request != nullptr && request->_compute_request_type == _unit_modify &&
      request->_unit_value != nullptr) {
    if (unit_chain_ != nullptr) {
      dep_manager()->remove_chain(this, unit_chain_);
      unit_chain_ = nullptr;
    }
    Anyval* unit = static_cast<Anyval*>(request->_unit_value);
    if (is_placeholder(unit)) return;
    unit_chain_ =
        register_action(value_of(aIdentifier::mk(allocator(), "-unit")), unit, false, false);
    return;
  }
  dep_manager()->remove_position(this, unit_chain_);
  if (request == nullptr) return;
  // A definition's sides are taken as they are (the form (-DEFINE lhs rhs) is not made).
  const sDefn* d = request->_compute_request_type == _Define ? request->_defn : nullptr;
  if (d != nullptr && d->_lhs != nullptr && d->_source_value != nullptr) {
    define_sides(static_cast<Anyval*>(d->_lhs), static_cast<Anyval*>(d->_source_value),
                 request->_should_optimize != 0);
    return;
  }
  define_from_request(request_to_sexpression(request, allocator()));
}

void CENode::define_from_request(Anyval* expression) {
  Anyval* sides[2] = {nullptr, nullptr};
  if (call_arguments(expression, "-DEFINE", 2, sides)) {
    define_sides(sides[0], sides[1], false);
  } else if (call_arguments(expression, "-OPT_DEFINE", 2, sides)) {
    define_sides(sides[0], sides[1], true);
  } else if (call_arguments(expression, "-SINGLE_DEFINE", 2, sides)) {
    register_action(sides[0], sides[1], true, false);
  } else if (expression != nullptr && !names_text(expression, "-PLACEHOLDER")) {
    register_action(nullptr, expression, true, false);
  }
}

void CENode::define_sides(Anyval* lhs, Anyval* rhs, bool optimise) {
  // The numeric definition, and its symbolic twin, made when first read.
  register_action(lhs, rhs, true, optimise);
  dep_manager()->define(this, new_twin_action(this, lhs, rhs, optimise), false);
}

ActionChain* CENode::register_action(Anyval* left_side, Anyval* expression, bool anonymous,
                                     bool optimise) {
  Action* action = new_compile_action(allocator(), compiler(), engine()->evaluator(),
                                      engine()->global_environment(), left_side, expression,
                                      optimise, dep_manager()->shared_programs());
  return dep_manager()->define(this, action, anonymous);
}

Anyval* CENode::display_unit() {
  if (unit_chain_ == nullptr) return nullptr;
  return dep_manager()->get_value("-unit", this, DEFINITION_AT);
}

bool CENode::is_value_current() {
  return dep_manager()->is_current(this, "0") && dep_manager()->is_current(this, "-unit");
}

Anyval* CENode::client_value() {
  struct Computation {
    CENode* node;
    bool entered;
    ~Computation() {
      if (entered) node->leave();
    }
  } computation{this, !is_value_current()};
  if (computation.entered) enter();

  Anyval* v = dep_manager()->own_value(this);
  if (v == nullptr || is_placeholder(v)) return v;
  Anyval* unit = display_unit();
  if (is_kind(v, Str) || is_kind(v, Err)) return v;
  return DivideOutUnits(allocator(), as_united(v), as_united(unit));
}

Anyval* CENode::as_united(Anyval* v) {
  if (v == nullptr || is_pseudo_pointer(v)) return v;
  switch (v->type) {
    case APair:
    case UnitedValue:
    case Rng:
    case Lam:
    case Fun: return v;
    case Unit: return value_of(aPair::mk(allocator(), value_of(sComplexOne), v));
    default: return value_of(aPair::mk(allocator(), v, value_of(sUnitZero)));
  }
}

bool CENode::less(const Position* other) const {
  // Every position with an entry in the ordered list is a node.
  const OrdListNode* node = other->order();
  return node == nullptr || comes_before(node);
}

void CENode::enter() {
  if (entered == 0) engine()->begin_evaluation(this);
  ++entered;
}

Environment* CENode::environment() {
  // The environment depends on the global one alone, which the engine keeps.
  Environment* global = engine()->global_environment();
  if (environment_cell_ != nullptr && environment_cell_[0] == global) return environment_cell_[1];
  Environment* made = engine()->position_environment(this);
  if (environment_cell_ == nullptr) {
    environment_cell_ = static_cast<Environment**>(GC_MALLOC_UNCOLLECTABLE(2 * sizeof(Environment*)));
    if (environment_cell_ == nullptr) return made;
  }
  environment_cell_[0] = global;
  environment_cell_[1] = made;
  return made;
}

void CENode::leave() {
  const int32_t was = entered--;
  if (was == 1) engine()->end_evaluation(this);
}

Position* CENode::previous() { return static_cast<CENode*>(OrdListNode::previous()); }

Position* CENode::next() { return static_cast<CENode*>(OrdListNode::next()); }

void CENode::notify_changed() { engine()->Fire_NotifyChanged(this, NODE_VALUE_CHANGED); }
