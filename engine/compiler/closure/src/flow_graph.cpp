// The flow-graph optimiser of one lambda: blocks, numbering, layout of the regenerated body.
// The analyses are in dataflow.cpp, the value graphs in value_graph.cpp.
#include "closure/flow_graph.h"

#include <cstring>
#include <vector>

#include "closure/closure_state.h"
#include "closure/dump.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/value_graph.h"
#include "flow_internal.h"
#include "valuehelpers/debug_output.h"
#include "values/message_keys.h"

// ---- bit sets ----

uint32_t bit_set::word(int32_t k) const {
  if (words == nullptr) return k == 0 ? single : 0;
  return k < count ? words[k] : 0;
}

void bit_set::set_word(int32_t k, uint32_t bits) {
  if (words == nullptr && k == 0) {
    single = bits;
    return;
  }
  if (k >= word_count()) {
    const int32_t n = k + 1;
    auto* grown = static_cast<uint32_t*>(arena_alloc(sizeof(uint32_t) * static_cast<size_t>(n)));
    for (int32_t i = 0; i < n; ++i) grown[i] = word(i);
    words = grown;
    count = n;
  }
  words[k] = bits;
}

bool bit_set::test(int32_t i) const { return i >= 0 && (word(i / 32) >> (i % 32) & 1u) != 0; }

void bit_set::set(int32_t i) {
  if (i < 0) return;
  set_word(i / 32, word(i / 32) | (1u << (i % 32)));
}

void bit_set::clear() {
  single = 0;
  for (int32_t k = 0; words != nullptr && k < count; ++k) words[k] = 0;
}

void bit_set::fill(int32_t n) {
  for (int32_t k = 0; k < n; ++k) set_word(k, ~0u);
}

bool bit_set::assign(const bit_set& other) {
  bool changed = false;
  const int32_t n = std::max(word_count(), other.word_count());
  for (int32_t k = 0; k < n; ++k) {
    if (word(k) != other.word(k)) {
      set_word(k, other.word(k));
      changed = true;
    }
  }
  return changed;
}

bool bit_set::equals(const bit_set& other) const {
  const int32_t n = std::max(word_count(), other.word_count());
  for (int32_t k = 0; k < n; ++k)
    if (word(k) != other.word(k)) return false;
  return true;
}

bool bit_set::subset_of(const bit_set& other) const {
  for (int32_t k = 0; k < word_count(); ++k)
    if ((word(k) & ~other.word(k)) != 0) return false;
  return true;
}

// ---- blocks ----

void basic_block::append(asn* statement) {
  auto* cell = arena_new<asn_body>(statement, nullptr);
  if (last == nullptr) first = cell;
  else last->tail = cell;
  last = cell;
}

asn_apply* control_application(asn* statement) {
  asn_apply* app = statement->as_apply();
  if (app == nullptr)
    if (asn_setf* s = statement->as_setf()) app = s->value != nullptr ? s->value->as_apply() : nullptr;
  if (app == nullptr) return nullptr;
  asn_operator* op = app->callee->as_operator();
  return op != nullptr && (op->flags & OPF_CONTROL) != 0 ? app : nullptr;
}

bool unconditional_control(asn_apply* app) {
  asn_operator* op = app->callee->as_operator();
  return op != nullptr && (op->index == CORE_branch || op->index == CORE_return);
}

namespace {

basic_block* new_block(flow_graph* g) {
  auto* b = arena_new<basic_block>();
  b->graph = g;
  g->blocks = cons_front(b, g->blocks);
  return b;
}

// The statements in order, nested sequences spliced in.
void flatten(asn* node, std::vector<asn*>& out) {
  if (asn_body* b = node->as_body()) {
    for (asn_list* c = b; c != nullptr; c = c->tail) flatten(c->head, out);
    return;
  }
  out.push_back(node);
}

}  // namespace

basic_block* build_blocks(flow_graph* g, asn_body* statements) {
  std::vector<asn*> list;  // arena nodes
  if (statements != nullptr) flatten(statements, list);
  basic_block* entry = new_block(g);
  basic_block* current = entry;
  bool skipping = false;  // after an unconditional jump, up to the next label
  for (size_t k = 0; k < list.size(); ++k) {
    asn* s = list[k];
    if (asn_label* label = s->as_label()) {
      skipping = false;
      if (current->first != nullptr) {
        basic_block* b = new_block(g);
        current->next = b;
        current = b;
      }
      plain_list<asn_label>** end = &current->labels;
      while (*end != nullptr) end = &(*end)->next;
      *end = cons_front(label, static_cast<plain_list<asn_label>*>(nullptr));
      continue;
    }
    if (skipping) continue;
    current->append(s);
    if (asn_apply* control = control_application(s)) {
      current->target_ref = control->args != nullptr ? control->args->head->as_label_ref() : nullptr;
      skipping = unconditional_control(control);
      basic_block* b = new_block(g);
      current->next = b;
      current = b;
    }
  }
  current->exit = 1;
  g->exit = current;
  return entry;
}

flow_graph* build_flow_graph(asn_lambda* lambda) {
  auto* g = arena_new<flow_graph>();
  g->lambda = lambda;
  g->captured = lambda->captured;
  asn* body = lambda->body != nullptr ? lambda->body : zero_literal();
  asn_body* statements = body->as_body();
  if (statements == nullptr) statements = make_body(body, nullptr);
  g->entry = build_blocks(g, statements);
  // Branch targets.
  for (plain_list<basic_block>* l = g->blocks; l != nullptr; l = l->next) {
    basic_block* b = l->item;
    if (b->target_ref == nullptr) continue;
    basic_block* target = nullptr;
    for (plain_list<basic_block>* m = g->blocks; m != nullptr && target == nullptr; m = m->next)
      if (contains(m->item->labels, b->target_ref->label)) target = m->item;
    if (target == nullptr) throw unsupported_lambda{};
    target->branch_target = 1;
    b->target = target;
    b->target_ref->label = target->labels->item;
  }
  // A block without a jump absorbs a following block that nothing jumps to.
  for (plain_list<basic_block>* l = g->blocks; l != nullptr; l = l->next) {
    basic_block* b = l->item;
    if (b->graph == nullptr) continue;  // absorbed
    while (b->target_ref == nullptr && b->next != nullptr && b->next->branch_target == 0) {
      basic_block* n = b->next;
      if (n->first != nullptr) {
        if (b->last == nullptr) b->first = n->first;
        else b->last->tail = n->first;
        b->last = n->last;
      }
      b->exit = n->exit;
      b->target_ref = n->target_ref;
      b->next = n->next;
      b->target = n->target;
      if (g->exit == n) g->exit = b;
      n->graph = nullptr;
    }
  }
  plain_list<basic_block>* kept = nullptr;
  for (plain_list<basic_block>* l = g->blocks; l != nullptr; l = l->next)
    if (l->item->graph != nullptr) kept = cons_front(l->item, kept);
  g->blocks = kept;
  g->root = arena_new<natural_loop>();
  g->root->header = g->entry;
  g->root->tail = g->exit;
  g->root->blocks = cons_front(g->entry, static_cast<plain_list<basic_block>*>(nullptr));
  return g;
}

void number_blocks(flow_graph* g) {
  int32_t count = 0;
  for (plain_list<basic_block>* l = g->blocks; l != nullptr; l = l->next) {
    l->item->number = -1;
    l->item->predecessors = nullptr;
    ++count;
  }
  int32_t next_number = count - 1;
  plain_list<basic_block>* order = nullptr;
  struct visit {
    basic_block* block;
    int stage;  // 0 target, 1 next, 2 leave
  };
  std::vector<visit> stack;
  g->entry->number = -2;
  stack.push_back({g->entry, 0});
  while (!stack.empty()) {
    visit& top = stack.back();
    basic_block* b = top.block;
    if (top.stage == 2) {
      b->number = next_number--;
      order = cons_front(b, order);
      stack.pop_back();
      continue;
    }
    basic_block* successor = top.stage == 0 ? b->target : b->next;
    ++top.stage;
    if (successor == nullptr) continue;
    successor->predecessors = cons_front(b, successor->predecessors);
    if (successor->number == -1) {
      successor->number = -2;
      stack.push_back({successor, 0});
    }
  }
  const int32_t shift = next_number + 1;  // the unreachable blocks
  for (plain_list<basic_block>* l = order; l != nullptr; l = l->next) l->item->number -= shift;
  g->blocks = order;
  g->block_count = count - shift;
  g->root->block_set.set(g->entry->number);
}

void build_value_graphs(flow_graph* g) {
  for (plain_list<basic_block>* l = g->blocks; l != nullptr; l = l->next)
    l->item->values = build_value_graph(l->item, l->item->first, l->item->exit != 0);
}

// ---- layout of the regenerated body ----

namespace {

struct layout_walk {
  std::vector<basic_block*> order;  // placement order
  std::vector<basic_block*> visited;

  bool seen(basic_block* b) const {
    for (basic_block* v : visited)
      if (v == b) return true;
    return false;
  }
  // b, then its next chain, then its target chain; code generated when first reached.
  void walk(basic_block* b) {
    pass_depth guard;
    visited.push_back(b);
    generate_block(b->values);
    layout_walk* self = this;
    std::vector<basic_block*> target_chain;
    if (b->target != nullptr && !seen(b->target) && b->target->number >= b->number) {
      const size_t before = order.size();
      self->walk(b->target);
      target_chain.assign(order.begin() + static_cast<ptrdiff_t>(before), order.end());
      order.resize(before);
    }
    std::vector<basic_block*> next_chain;
    if (b->next != nullptr && !seen(b->next) && b->next->number >= b->number) {
      const size_t before = order.size();
      self->walk(b->next);
      next_chain.assign(order.begin() + static_cast<ptrdiff_t>(before), order.end());
      order.resize(before);
    }
    order.push_back(b);
    order.insert(order.end(), next_chain.begin(), next_chain.end());
    order.insert(order.end(), target_chain.begin(), target_chain.end());
  }
};

// The block's last statement, when it ends in a jump that never falls through.
bool ends_unconditionally(basic_block* b) {
  if (b->last == nullptr) return false;
  asn_apply* control = control_application(b->last->head);
  return control != nullptr && unconditional_control(control);
}

}  // namespace

asn* emit_flow_graph(flow_graph* g) {
  layout_walk layout;
  layout.walk(g->entry);
  std::vector<basic_block*>& order = layout.order;
  // A block whose successor is not placed right after it jumps there explicitly.
  for (size_t k = 0; k < order.size(); ++k) {
    basic_block* b = order[k];
    basic_block* following = k + 1 < order.size() ? order[k + 1] : nullptr;
    if (b->next == nullptr || b->next == following || ends_unconditionally(b) || b->exit) continue;
    if (b->next->labels == nullptr) b->next->labels = cons_front(make_label(), b->next->labels);
    b->values->code = cons_front(static_cast<asn*>(make_goto(b->next->labels->item)), b->values->code);
  }
  asn* body = nullptr;
  for (size_t k = order.size(); k > 0; --k) {
    basic_block* b = order[k - 1];
    body = place_block_code(b, body);
    if (b->labels != nullptr) body = make_body(b->labels->item, body);
  }
  return body;
}

asn_lambda* optimize_lambda(asn_lambda* lambda) {
  closure_state& st = cstate();
  try {
    flow_graph* g = build_flow_graph(lambda);
    st.moved = false;
    number_blocks(g);
    build_value_graphs(g);
    compute_liveness(g);
    if (g->block_count > 1) {
      compute_reaching_definitions(g);
      find_loops(g);
    }
    if (debug_switch() != 0) debug_output() << "flow graph:\n" << flow_graph_text(g);
    if (st.moved) mark_changed();
    asn* body = emit_flow_graph(g);
    if (body == nullptr) throw keys::INTERNAL_COMPILE_FAILURE;
    return make_like_lambda(lambda, lambda->parameters, body);
  } catch (const unsupported_lambda&) {
    return lambda;
  }
}
