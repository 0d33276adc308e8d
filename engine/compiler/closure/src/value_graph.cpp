// Value numbering of one block, and the block's code regenerated from its value graph.
#include "closure/value_graph.h"

#include <cstring>
#include <vector>

#include "closure/closure_state.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "flow_internal.h"
#include "valuehelpers/value_kinds.h"

dag_compute_node* dag_node::as_compute() {
  return kind == dag_kind::compute ? static_cast<dag_compute_node*>(this) : nullptr;
}
dag_var_leaf_node* dag_node::as_var_leaf() {
  return kind == dag_kind::var_leaf ? static_cast<dag_var_leaf_node*>(this) : nullptr;
}
dag_variable_node* dag_node::as_variable_node() {
  return kind == dag_kind::variable ? static_cast<dag_variable_node*>(this) : nullptr;
}
basic_block* dag_node::effective_block() const {
  return moved != nullptr ? moved->preheader : block;
}

asn* defined_value(dag_variable_node* definition) {
  return definition != nullptr && definition->current != nullptr ? definition->current->node
                                                                  : nullptr;
}

int32_t token_hash(asn* node) {
  if (asn_variable* v = node->as_variable()) return v->record->binding->serial & 0xff;
  if (asn_operator* op = node->as_operator()) {
    uint32_t a = 17;
    uint32_t b = 1;
    for (const char* c = op->internal_name; *c != '\0'; ++c, ++b)
      a = (a * (b + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c))))) %
          257u;
    return static_cast<int32_t>(a) - 1;
  }
  if (asn_anyval* n = node->as_complex()) {
    if (!is_kind(n->value, Num)) return -1;
    unsigned char bytes[8];
    std::memcpy(bytes, &as<sComplex>(n->value)->data.rp, 8);
    return bytes[6];
  }
  if (node->as_unit() != nullptr) return 100;
  if (asn_xfn_function* f = node->as_xfn_function())
    return static_cast<int32_t>(((reinterpret_cast<uintptr_t>(f->function) + 8) / 28) & 0xff);
  return -1;
}

int32_t computation_hash(const plain_list<dag_node>* operands) {
  int64_t a = 1;
  int32_t k = 2;
  for (; operands != nullptr; operands = operands->next, ++k) {
    int32_t c = k + operands->item->bucket;
    if (c > 256) c = (c & 0xff) + 1;
    a = (a * c) % 257;
  }
  return a <= 0 ? 0 : static_cast<int32_t>(a - 1);
}

namespace {

// A temporary of the lambda being optimised, bound at its body's depth.
asn_variable* local_temporary(uint32_t flags, int32_t location = 0) {
  asn_variable* t = make_temporary(flags, location);
  t->record->depth = cstate().body_depth;
  return t;
}

template <class T>
T* new_node(value_graph* vg, asn* closure_node) {
  T* n = arena_new<T>();
  n->id = vg->counter++;
  n->block = vg->block;
  n->node = closure_node;
  return n;
}

void release(dag_node* n) {
  if (--n->refs > 0) return;
  if (dag_compute_node* c = n->as_compute()) {
    if (c->callee != nullptr) release(c->callee);
    for (auto* o = c->operands; o != nullptr; o = o->next) release(o->item);
  }
}

void attach(dag_variable_node* name, dag_node* value) {
  value->names = cons_front(name, value->names);
  ++value->refs;
  name->current = value;
}

void detach(dag_variable_node* name) {
  dag_node* old = name->current;
  if (old == nullptr) return;
  old->names = remove_all(old->names, name);
  name->current = nullptr;
  release(old);
}

dag_node* literal_leaf(value_graph* vg, asn* x) {
  dag_node* leaf = arena_new<dag_node>(dag_kind::literal);
  leaf->id = vg->counter++;
  leaf->block = vg->block;
  leaf->node = x;
  return leaf;
}

dag_node* token(value_graph* vg, asn* x) {
  const int32_t h = token_hash(x);
  if (h < 0) return literal_leaf(vg, x);
  for (auto* n = vg->table[h]; n != nullptr; n = n->next)
    if (n->item->is_token() && n->item->node->equals(x)) return n->item;
  dag_node* t = x->as_variable() != nullptr ? static_cast<dag_node*>(new_node<dag_variable_node>(vg, x))
                                           : literal_leaf(vg, x);
  t->bucket = h;
  vg->table[h] = cons_front(t, vg->table[h]);
  return t;
}

dag_variable_node* variable_token(value_graph* vg, asn* x) {
  if (x == nullptr || x->as_variable() == nullptr) throw unsupported_lambda{};
  return token(vg, x)->as_variable_node();
}

dag_node* current_value(value_graph* vg, asn* x) {
  if (x == nullptr || x->as_value() == nullptr) throw unsupported_lambda{};
  dag_node* t = token(vg, x);
  dag_variable_node* v = t->as_variable_node();
  if (v == nullptr) return t;
  if (v->current != nullptr) return v->current;
  auto* leaf = new_node<dag_var_leaf_node>(vg, x);
  const int32_t serial = x->as_variable()->record->binding->serial;
  leaf->bucket = (-serial) & 0xff;
  leaf->name = v;
  x->as_variable()->record->binding->flow_index = -1;
  vg->entry_leaves = cons_front(leaf, vg->entry_leaves);
  attach(v, leaf);
  v->entry_leaf = leaf;
  return leaf;
}

bool same_operands(const plain_list<dag_node>* a, const plain_list<dag_node>* b) {
  for (; a != nullptr && b != nullptr; a = a->next, b = b->next)
    if (a->item != b->item) return false;
  return a == nullptr && b == nullptr;
}

dag_node* computation(value_graph* vg, asn* closure_node, dag_node* callee,
                      plain_list<dag_node>* operands, uint8_t vectorized, bool reusable) {
  const int32_t h = computation_hash(operands);
  for (auto* n = vg->table[h]; n != nullptr; n = n->next) {
    dag_compute_node* c = n->item->as_compute();
    if (c != nullptr && c->callee == callee && same_operands(c->operands, operands) &&
        c->vectorized == vectorized)
      return c;
  }
  auto* c = new_node<dag_compute_node>(vg, closure_node);
  c->callee = callee;
  ++callee->refs;
  c->operands = operands;
  for (auto* o = operands; o != nullptr; o = o->next) ++o->item->refs;
  c->vectorized = vectorized;
  c->bucket = h;
  vg->statements = cons_front(static_cast<dag_node*>(c), vg->statements);
  if (reusable) vg->table[h] = cons_front(static_cast<dag_node*>(c), vg->table[h]);
  return c;
}

plain_list<dag_node>* operand_values(value_graph* vg, asn_list* args) {
  if (args == nullptr) return nullptr;
  dag_node* head = current_value(vg, args->head);
  return cons_front(head, operand_values(vg, args->tail));
}

dag_node* application(value_graph* vg, asn_apply* app) {
  dag_node* callee = current_value(vg, app->callee);
  plain_list<dag_node>* operands = operand_values(vg, app->args);
  return computation(vg, app, callee, operands, app->vectorized, app->reusable());
}

dag_node* closure(value_graph* vg, asn_lambda* l) {
  plain_list<dag_node>* operands = nullptr;
  plain_list<dag_node>** end = &operands;
  for (asn_varlist* c = l->captured; c != nullptr; c = c->next()) {
    *end = cons_front(current_value(vg, c->var()), static_cast<plain_list<dag_node>*>(nullptr));
    end = &(*end)->next;
    if (!varlist_contains(vg->closure_captured, c->var()))
      vg->closure_captured = make_varlist(c->var(), vg->closure_captured);
  }
  return computation(vg, l, literal_leaf(vg, l), operands, 0, l->reusable());
}

dag_node* value_node(value_graph* vg, asn* e) {
  if (asn_apply* app = e->as_apply()) return application(vg, app);
  if (asn_lambda* l = e->as_lambda()) return closure(vg, l);
  if (e->as_literal() != nullptr) return literal_leaf(vg, e);
  return current_value(vg, e);
}

// Adds one statement; answers the value node that stands for it.
dag_node* add_statement(value_graph* vg, asn* s) {
  if (asn_setf* a = s->as_setf()) {
    dag_node* v = value_node(vg, a->value);
    dag_variable_node* name = variable_token(vg, a->target);
    if (!contains(vg->assigned, name)) {
      vg->assigned = cons_front(name, vg->assigned);
      name->variable()->record->binding->flow_index = -1;
      name->block = vg->block;
    }
    detach(name);
    attach(name, v);
    return v;
  }
  if (asn_apply* app = s->as_apply()) return application(vg, app);
  if (asn_lambda* l = s->as_lambda()) return closure(vg, l);
  if (s->as_value() == nullptr) throw unsupported_lambda{};
  dag_node* v = current_value(vg, s);
  vg->statements = cons_front(v, vg->statements);
  return v;
}

void emit_statement(value_graph* vg, asn* s) {
  if (asn_setf* d = s->as_setf())
    if (d->value == d->target || (d->value->as_variable() != nullptr && d->value->equals(d->target)))
      return;
  vg->code = cons_front(s, vg->code);
}

asn* generate(dag_node* n, value_graph* vg, bool final);

bool is_live_out(value_graph* vg, dag_variable_node* name) { return contains(vg->live_out, name); }

asn* generate_computation(dag_compute_node* c, value_graph* vg, bool final) {
  if (c->result != nullptr) return c->result;
  asn* callee = generate(c->callee, vg, false);
  plain_list<asn>* generated = nullptr;
  for (auto* o = c->operands; o != nullptr; o = o->next)
    generated = cons_front(generate(o->item, vg, false), generated);
  asn_list* args = nullptr;
  for (; generated != nullptr; generated = generated->next) args = make_list(generated->item, args);
  asn* node;
  if (asn_lambda* l = c->node->as_lambda()) {
    asn_list* a = args;
    for (asn_varlist* v = l->captured; v != nullptr && a != nullptr; v = v->next(), a = a->tail)
      if (!a->head->equals(v->var())) emit_statement(vg, make_definition(v->var(), a->head, true));
    node = l;
  } else {
    node = make_like_apply(c->node->as_apply(), callee, args);
  }
  if (final) return node;
  asn_variable* result = nullptr;
  for (auto* name = c->names; name != nullptr && result == nullptr; name = name->next) {
    dag_variable_node* v = name->item;
    if (is_live_out(vg, v) && (v->entry_leaf == nullptr || v->entry_leaf->refs <= 0))
      result = v->variable();
  }
  if (result == nullptr) result = local_temporary(VAR_REGENERATED, c->node->location());
  emit_statement(vg, make_definition(result, node, true));
  c->result = result;
  return result;
}

asn* generate(dag_node* n, value_graph* vg, bool final) {
  pass_depth guard;
  if (dag_var_leaf_node* leaf = n->as_var_leaf()) {
    release(leaf);
    if (leaf->reaching != nullptr && leaf->reaching->next == nullptr) {
      dag_node* value = leaf->reaching->item->current;
      if (value != nullptr && value->is_token() && value->as_variable_node() == nullptr)
        return value->node;
    }
    return leaf->name->variable();
  }
  if (dag_compute_node* c = n->as_compute()) return generate_computation(c, vg, final);
  return n->node;
}

struct copy {
  asn_variable* destination;
  asn* source;
};

bool reads(asn* node, asn_variable* v) {
  if (node == nullptr) return false;
  if (node->as_variable() != nullptr) return node->equals(v);
  return false;
}

// Emits copies that happen at once, ordered so that none overwrites a value another still
// reads; a cycle goes through a fresh temporary.
void emit_parallel_copies(value_graph* vg, std::vector<copy>& pending) {
  while (!pending.empty()) {
    size_t ready = pending.size();
    for (size_t k = 0; k < pending.size() && ready == pending.size(); ++k) {
      bool read = false;
      for (size_t j = 0; j < pending.size() && !read; ++j)
        read = j != k && reads(pending[j].source, pending[k].destination);
      if (!read) ready = k;
    }
    if (ready == pending.size()) {
      asn_variable* saved = local_temporary(VAR_REGENERATED);
      asn_variable* d = pending[0].destination;
      emit_statement(vg, make_definition(saved, d, true));
      for (copy& c : pending)
        if (reads(c.source, d)) c.source = saved;
      continue;
    }
    emit_statement(vg, make_definition(pending[ready].destination, pending[ready].source, true));
    pending.erase(pending.begin() + static_cast<ptrdiff_t>(ready));
  }
}

}  // namespace

value_graph* build_value_graph(basic_block* block, asn_body* statements, bool exit) {
  auto* vg = arena_new<value_graph>();
  vg->block = block;
  if (statements == nullptr) return vg;
  vg->table = static_cast<plain_list<dag_node>**>(arena_alloc(sizeof(void*) * 256));
  for (int k = 0; k < 256; ++k) vg->table[k] = nullptr;
  dag_node* last = nullptr;
  asn* last_statement = nullptr;
  for (asn_list* s = statements; s != nullptr; s = s->tail) {
    last_statement = s->head;
    last = add_statement(vg, s->head);
  }
  if (last != nullptr && (exit || control_application(last_statement) != nullptr)) {
    vg->final = last;
    if (vg->statements != nullptr && vg->statements->item == last)
      vg->statements = vg->statements->next;
    ++last->refs;
  }
  vg->table = nullptr;
  return vg;
}

bool invariant_in(dag_node* n, natural_loop* l) {
  if (n->asked == l) return n->invariant_for == l;
  n->asked = l;
  switch (n->kind) {
    case dag_kind::literal: n->invariant_for = l; return true;
    case dag_kind::variable: return false;
    case dag_kind::var_leaf: {
      for (auto* d = n->as_var_leaf()->reaching; d != nullptr; d = d->next) {
        basic_block* b = d->item->block;
        if (b != nullptr && l->block_set.test(b->number)) return false;
      }
      n->invariant_for = l;
      return true;
    }
    case dag_kind::compute: break;
  }
  dag_compute_node* c = n->as_compute();
  if (!invariant_in(c->callee, l)) return false;
  bool all = true;
  std::vector<dag_node*> invariant;  // arena nodes
  for (auto* o = c->operands; o != nullptr; o = o->next) {
    dag_node* op = o->item;
    if (invariant_in(op, l)) {
      invariant.push_back(op);
      continue;
    }
    // A check that reassigns its own operand does not vary by that assignment.
    bool own = false;
    if (c->callee->node->check_call())
      if (dag_var_leaf_node* leaf = op->as_var_leaf()) {
        own = true;
        for (auto* d = leaf->reaching; d != nullptr && own; d = d->next)
          if (d->item->block != nullptr && l->block_set.test(d->item->block->number))
            own = d->item->current == c;
      }
    if (own) continue;
    all = false;
  }
  if (all && c->callee->node->reusable_call()) {
    c->invariant_for = l;
    return true;
  }
  for (dag_node* op : invariant) move_to(op, l);
  return false;
}

void move_to(dag_node* n, natural_loop* l) {
  if (n->moved == l || n->as_compute() == nullptr) return;
  n->moved = l;
  value_graph* pre = l->preheader->values;
  auto* name = arena_new<dag_variable_node>();
  name->node = local_temporary(0, n->node->location());
  name->block = l->preheader;
  attach(name, n);
  name->variable()->record->binding->flow_index = -1;
  pre->live_out = cons_front(name, pre->live_out);
  pre->assigned = cons_front(name, pre->assigned);
  n->block = l->preheader;
  pre->statements = cons_front(n, pre->statements);
  cstate().moved = true;
}

void hoist_from(natural_loop* l, basic_block* block) {
  value_graph* vg = block->values;
  if (vg == nullptr) return;
  bool moved = false;
  for (auto* s = vg->statements; s != nullptr; s = s->next) {
    if (s->item->moved == l || !invariant_in(s->item, l)) continue;
    if (s->item->as_compute() == nullptr) continue;
    move_to(s->item, l);
    moved = true;
  }
  if (!moved) return;
  plain_list<dag_node>* kept = nullptr;
  for (auto* s = vg->statements; s != nullptr; s = s->next)
    if (s->item->moved != l) kept = cons_front(s->item, kept);
  vg->statements = nullptr;
  for (; kept != nullptr; kept = kept->next) vg->statements = cons_front(kept->item, vg->statements);
}

void generate_block(value_graph* vg) {
  for (auto* a = vg->assigned; a != nullptr; a = a->next) a->item->result = nullptr;
  vg->code = nullptr;
  std::vector<dag_node*> oldest_first;
  for (auto* s = vg->statements; s != nullptr; s = s->next) oldest_first.push_back(s->item);
  for (auto it = oldest_first.rbegin(); it != oldest_first.rend(); ++it) {
    if ((*it)->effective_block() != vg->block) continue;
    asn* g = generate(*it, vg, false);
    if (g->as_variable() == nullptr) emit_statement(vg, g);
  }
  dag_variable_node* remembered = nullptr;
  if (vg->final != nullptr)
    for (auto* name = vg->final->names; name != nullptr && remembered == nullptr; name = name->next)
      if (is_live_out(vg, name->item)) remembered = name->item;
  asn* final_node = vg->final != nullptr ? generate(vg->final, vg, true) : nullptr;
  std::vector<copy> pending;
  for (auto* l = vg->live_out; l != nullptr; l = l->next) {
    dag_variable_node* name = l->item;
    if (name == remembered || name->block != vg->block || name->current == nullptr) continue;
    dag_node* v = name->current;
    asn* source = v->result;
    if (source == nullptr && v != vg->final) source = generate(v, vg, false);
    if (source == nullptr || source->equals(name->variable())) continue;
    pending.push_back({name->variable(), source});
  }
  // The final statement reads its operands before the copies overwrite them.
  if (asn_apply* app = final_node != nullptr ? final_node->as_apply() : nullptr) {
    asn_list* args = nullptr;
    bool changed = false;
    plain_list<asn>* reversed = nullptr;
    for (asn_list* a = app->args; a != nullptr; a = a->tail) {
      asn* arg = a->head;
      for (const copy& c : pending) {
        if (reads(arg, c.destination)) {
          asn_variable* saved = local_temporary(VAR_REGENERATED);
          emit_statement(vg, make_definition(saved, arg, true));
          arg = saved;
          changed = true;
          break;
        }
      }
      reversed = cons_front(arg, reversed);
    }
    for (; reversed != nullptr; reversed = reversed->next) args = make_list(reversed->item, args);
    if (changed) final_node = make_like_apply(app, app->callee, args);
  }
  emit_parallel_copies(vg, pending);
  if (final_node != nullptr) {
    if (remembered != nullptr && !final_node->equals(remembered->variable()))
      emit_statement(vg, make_definition(remembered->variable(), final_node, true));
    else
      emit_statement(vg, final_node);
  }
}

asn* place_block_code(basic_block* block, asn* rest) {
  value_graph* vg = block->values;
  if (vg == nullptr) return rest;
  for (auto* c = vg->code; c != nullptr; c = c->next) {
    asn* s = c->item;
    asn_var_setf* d = s->as_var_setf();
    asn_variable* x = d != nullptr ? d->target->as_variable() : nullptr;
    if (x == nullptr) {
      rest = make_body(s, rest);
      continue;
    }
    bool same_number_elsewhere = false;
    for (auto* def = x->record->definitions; def != nullptr; def = def->next) {
      basic_block* b = def->item->effective_block();
      if (b != nullptr && b != block && b->number == block->number) same_number_elsewhere = true;
    }
    if (same_number_elsewhere) continue;
    // A temporary of this regeneration is read only after its definition: it becomes a let.
    if ((x->record->flags & VAR_REGENERATED) != 0 && x->record->definitions == nullptr &&
        rest != nullptr) {
      x->record->flags &= ~VAR_ASSIGNED;
      rest = make_let(x, d->value, rest);
      continue;
    }
    rest = make_body(s, rest);
  }
  return rest;
}
