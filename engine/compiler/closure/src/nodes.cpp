#include "closure/nodes.h"

#include <cmath>
#include <cstring>

#include "closure/closure_state.h"
#include "closure/operators.h"
#include "closure/passes.h"
#include "closure/signatures.h"
#include "closure/value_graph.h"
#include "compiler/interning.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "values/errors.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"
#include "values/pack_protocol.h"
#include "valuehelpers/engine_values.h"

namespace {

int32_t serial_counter = 0;
// The global variables made in this compilation (arena cells; dropped with the arena).
plain_list<asn_variable>* global_variables = nullptr;

asn_body* normalise_rest(asn* rest) {
  if (rest == nullptr) return nullptr;
  if (asn_body* b = rest->as_body()) return b;
  if (asn_list* l = rest->as_list()) {
    if (l->head == nullptr && l->tail == nullptr) return nullptr;
    return arena_new<asn_body>(l->head, normalise_rest(l->tail));
  }
  return arena_new<asn_body>(rest, nullptr);
}

}  // namespace

pass_depth::pass_depth() {
  if (++depth_ > MAX_PASS_DEPTH) {
    --depth_;
    throw keys::STACK_OVERFLOW;
  }
}

// ---- lists ----

asn_varlist::asn_varlist(asn_variable* head, asn_varlist* tail)
    : asn_list(head, tail, asn_kind::varlist) {}

int asn_list::length() const {
  int n = 0;
  for (const asn_list* c = this; c != nullptr; c = c->tail) ++n;
  return n;
}

asn_list* make_list(asn* head, asn_list* tail) { return arena_new<asn_list>(head, tail); }

asn_varlist* make_varlist(asn* node, asn_varlist* tail) {
  asn_variable* v = node != nullptr ? node->as_variable() : nullptr;
  if (v == nullptr) throw keys::INTERNAL_ERROR;
  return arena_new<asn_varlist>(v, tail);
}

asn_body* make_body(asn* statement, asn* rest) {
  asn_body* r = normalise_rest(rest);
  if (statement == nullptr) return r;
  if (asn_body* s = statement->as_body()) {
    asn_body* last = s;
    while (last->tail != nullptr) last = last->next();
    if (r != s) last->tail = r;
    return s;
  }
  return arena_new<asn_body>(statement, r);
}

asn_body* make_body_of(std::initializer_list<asn*> statements) {
  asn_body* r = nullptr;
  for (auto it = std::rbegin(statements); it != std::rend(statements); ++it)
    if (*it != nullptr) r = make_body(*it, r);
  return r;
}

asn_list* make_like_list(asn_list* cell, asn* head, asn_list* tail) {
  switch (cell->kind()) {
    case asn_kind::varlist: return make_varlist(head, static_cast<asn_varlist*>(tail));
    case asn_kind::body: return make_body(head, tail);
    default: return make_list(head, tail);
  }
}

bool varlist_contains(asn_varlist* list, asn_variable* v) {
  for (; list != nullptr; list = list->next())
    if (list->var()->record->binding == v->record->binding) return true;
  return false;
}

// ---- applications, bindings, assignments ----

asn_apply* make_apply(asn* callee, asn_list* args, uint8_t vectorized, int32_t location,
                      uint8_t keep) {
  return arena_new<asn_apply>(location, callee, args, vectorized, keep);
}

asn_apply* make_apply1(asn* callee, asn* a, int32_t location) {
  return make_apply(callee, make_list(a, nullptr), 0, location);
}

asn_apply* make_apply2(asn* callee, asn* a, asn* b, int32_t location) {
  return make_apply(callee, make_list(a, make_list(b, nullptr)), 0, location);
}

asn_apply* make_like_apply(asn_apply* app, asn* callee, asn_list* args) {
  return make_apply(callee, args, app->vectorized, app->location(), app->keep);
}

asn_if* make_like_if(asn_if* node, asn* condition, asn* then_part, asn* else_part) {
  return arena_new<asn_if>(node->location(), condition, then_part, else_part);
}

asn_let* make_let(asn_variable* v, asn* value, asn* body, asn* extra1, asn* extra2) {
  v->record->flags |= VAR_LET_BOUND;
  if (extra1 != nullptr || extra2 != nullptr) body = make_body_of({body, extra1, extra2, v});
  auto* definition = arena_new<asn_var_setf>(value != nullptr ? value->location() : 0, v, value);
  return arena_new<asn_let>(definition->location(), body, definition);
}

asn_var_setf* make_definition(asn_variable* v, asn* value, bool mark) {
  if (mark && (v->record->flags & VAR_REGENERATED) == 0) v->record->flags |= VAR_ASSIGNED;
  return arena_new<asn_var_setf>(value != nullptr ? value->location() : 0, v, value);
}

void split_united(asn_variable* v) {
  variable_record* r = v->record;
  if (r->unit_half == nullptr)
    r->unit_half = make_variable(v->identifier()->with_affix("_unit", false), nullptr, VAR_UNIT,
                                 v->location());
  if (r->value_half == nullptr)
    r->value_half = make_variable(v->identifier()->with_affix("_value", false), nullptr,
                                  VAR_PLAIN_VALUE, v->location());
  r->flags |= VAR_SPLIT_UNITED;
}

asn_setf* make_assignment(asn* target, asn* value) {
  if (asn_variable* v = target != nullptr ? target->as_variable() : nullptr) split_united(v);
  return arena_new<asn_setf>(value != nullptr ? value->location() : 0, target, value);
}

asn_setf* make_like_setf(asn_setf* node, asn* target, asn* value) {
  if (node->kind() == asn_kind::setf) {
    auto* s = arena_new<asn_setf>(node->location(), target, value);
    return s;
  }
  if (asn_variable* v = target != nullptr ? target->as_variable() : nullptr) {
    asn_var_setf* d = make_definition(v, value, true);
    d->set_location(node->location());
    return d;
  }
  return arena_new<asn_var_setf>(node->location(), target, value);
}

asn_lambda* make_lambda(int32_t location, asn_varlist* parameters, asn* body) {
  auto* l = arena_new<asn_lambda>(location, nullptr, parameters, body);
  for (asn_varlist* p = parameters; p != nullptr; p = p->next()) {
    p->var()->record->flags |= VAR_PARAMETER;
    ++l->parameter_count;
  }
  return l;
}

asn_lambda* make_like_lambda(asn_lambda* from, asn_varlist* parameters, asn* body) {
  asn_lambda* l = make_lambda(from->location(), parameters, body);
  l->return_variable = from->return_variable;
  l->captured = from->captured;
  l->locals = from->locals;
  l->source = from->source;
  l->immediate = from->immediate;
  l->top_level = from->top_level;
  l->variadic = from->variadic;
  l->units_off = from->units_off;
  l->signature = from->signature;
  return l;
}

// ---- variables and labels ----

bool variable_record::sole_definition() const {
  if (definitions != nullptr) return definitions->next == nullptr;
  return !assigned();
}

asn_variable* make_variable(asn_identifier* id, Anyval* source, uint32_t flags,
                            int32_t location) {
  auto* binding = arena_new<binding_record>();
  binding->identifier = id;
  binding->source = source;
  binding->serial = serial_counter++;
  auto* record = arena_new<variable_record>();
  record->flags = flags;
  record->binding = binding;
  return arena_new<asn_variable>(location, record);
}

asn_variable* make_temporary(uint32_t flags, int32_t location) {
  const char* prefix = flags == VAR_LABEL ? "%%" : flags == VAR_REGENERATED ? "$R" : "$T";
  return make_variable(fresh_identifier(prefix), nullptr, flags, location);
}

asn_variable* make_reference(asn_variable* v, int32_t location) {
  return arena_new<asn_variable>(location, v->record);
}

asn_variable* variable_for_identifier(aIdentifier* id, uint32_t flags, int32_t location) {
  const char* name = id != nullptr ? id->name() : nullptr;
  if (name == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
  asn_identifier* interned = intern_identifier(name);
  if ((flags & VAR_GLOBAL) == 0) return make_variable(interned, value_of(id), flags, location);
  for (plain_list<asn_variable>* g = global_variables; g != nullptr; g = g->next) {
    const auto* other = as<sIdentifier>(g->item->record->binding->source);
    const bool both_global = other != nullptr && other->_idtype == IDTYPE_GLOBAL &&
                             id->_idtype == IDTYPE_GLOBAL;
    if (both_global ? other->_global == id->_global : g->item->identifier() == interned)
      return make_reference(g->item, location);
  }
  asn_variable* v = make_variable(interned, value_of(id), flags, location);
  global_variables = cons_front(v, global_variables);
  return v;
}

void reset_variable_state() {
  serial_counter = 0;
  global_variables = nullptr;
}

asn_label* make_label() {
  asn_variable* v = make_temporary(VAR_LABEL);
  sComplex* identity = nullptr;
  if (FAILED(compile_allocator()->mkComplex(&identity)) || identity == nullptr)
    throw_gc_alloc_failure();
  identity->type = Num;
  identity->data.rp = 0.0;
  identity->data.ip = static_cast<double>(reinterpret_cast<uintptr_t>(identity));
  return arena_new<asn_label>(v, identity);
}

asn_label_ref* make_label_ref(asn_label* label) {
  return arena_new<asn_label_ref>(label != nullptr ? label : make_label());
}

asn_apply* make_goto(asn_label* label) {
  return make_apply1(core_operator(CORE_branch), make_label_ref(label));
}

asn_apply* make_branch_if(asn_label* label, asn* condition) {
  return make_apply2(core_operator(CORE_branch_if), make_label_ref(label), condition,
                     condition->location());
}

// ---- literals ----

asn_anyval* make_literal(Anyval* value, int32_t location) {
  asn_kind kind = asn_kind::anyval;
  if (value != nullptr && !is_pseudo_pointer(value)) {
    switch (value->type) {
      case Num: kind = asn_kind::complex; break;
      case Err: kind = asn_kind::error; break;
      case Unit: kind = asn_kind::unit; break;
      case UnitedValue: {
        const auto* pair = as<sPair>(value);
        return arena_new<asn_united_value>(location, value,
                                           make_literal(static_cast<Anyval*>(pair->_second)),
                                           make_literal(static_cast<Anyval*>(pair->_first)));
      }
      default: break;
    }
  }
  return arena_new<asn_anyval>(kind, location, value);
}

asn_anyval* make_number(double re, double im) {
  sComplex* z = make_number(compile_allocator(), re, im);
  return make_literal(value_of(z));
}

asn_anyval* make_error_literal(const char* key, int32_t location) {
  return make_literal(value_of(mkError(compile_allocator(), key, 0, location)), location);
}

asn_anyval* zero_literal() {
  static asn_anyval node(asn_kind::complex, 0, value_of(sComplexZero));
  return &node;
}
asn_anyval* one_literal() {
  static asn_anyval node(asn_kind::complex, 0, value_of(sComplexOne));
  return &node;
}
asn_anyval* dimensionless_unit_literal() {
  static asn_anyval node(asn_kind::unit, 0, value_of(sUnitZero));
  return &node;
}
asn_anyval* indeterminate_unit_literal() {
  static asn_anyval node(asn_kind::unit, 0, value_of(sIndeterminateUnitZero));
  return &node;
}
asn_anyval* not_available_literal() {
  static asn_anyval node(asn_kind::anyval, 0, value_of(not_available_sUnIdent));
  return &node;
}

// ---- predicates ----

bool is_literal_number(asn* node, double x) {
  asn_anyval* l = node != nullptr ? node->as_anyval() : nullptr;
  if (l == nullptr || !is_kind(l->value, Num)) return false;
  const auto& z = as<sComplex>(l->value)->data;
  return z.rp == x && z.ip == 0.0;
}

bool unit_literal_dimensionless(asn* node) {
  asn_anyval* u = node != nullptr ? node->as_unit() : nullptr;
  if (u == nullptr) return false;
  if (!is_kind(u->value, Unit)) return true;
  for (double d : as<sUnit>(u->value)->_powers.dims)
    if (d != 0.0) return false;
  return true;
}

bool indeterminate_unit(asn* node) {
  asn_anyval* u = node != nullptr ? node->as_unit() : nullptr;
  if (u == nullptr || !is_kind(u->value, Unit)) return false;
  const sAnyval* delayed = as<sUnit>(u->value)->_delayed;
  return is_kind(delayed, Num) && as<sComplex>(delayed)->data.rp == 0.0 &&
         as<sComplex>(delayed)->data.ip == 0.0;
}

namespace {

bool dimensionless_form(asn* node) {
  if (node == nullptr) return false;
  if (unit_literal_dimensionless(node)) return true;
  asn_apply* app = node->as_apply();
  if (app == nullptr) return false;
  asn_operator* op = app->callee->as_operator();
  return op != nullptr && (op->index == CORE_Dimless || op->index == CORE_Dimless1);
}

}  // namespace

bool known_dimensionless(asn* node) {
  if (node == nullptr) return false;
  if (node->as_unit() != nullptr) return unit_literal_dimensionless(node);
  asn_variable* v = node->as_variable();
  if (v == nullptr) return false;
  if ((v->record->flags & VAR_DIMENSIONLESS) != 0) return true;
  if (asn* p = propagated_value(v, true)) return dimensionless_form(p);
  if (v->record->definitions == nullptr) return false;
  for (auto* d = v->record->definitions; d != nullptr; d = d->next)
    if (!dimensionless_form(defined_value(d->item))) return false;
  return true;
}
