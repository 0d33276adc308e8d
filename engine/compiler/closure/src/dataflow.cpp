// The analyses of the flow-graph optimiser on bit sets: liveness, reaching definitions,
// dominators, natural loops with invariant motion into preheaders.
#include <algorithm>
#include <vector>

#include "closure/closure_state.h"
#include "closure/flow_graph.h"
#include "closure/nodes.h"
#include "closure/operators.h"
#include "closure/value_graph.h"

namespace {

std::vector<basic_block*> block_vector(flow_graph* g) {
  std::vector<basic_block*> v;
  for (plain_list<basic_block>* l = g->blocks; l != nullptr; l = l->next) v.push_back(l->item);
  return v;
}

// a = b | c, word by word.
void union_into(bit_set& a, const bit_set& b) {
  for (int32_t k = 0; k < b.word_count(); ++k) a.set_word(k, a.word(k) | b.word(k));
}

// The variables an analysis touches lose their stale indices and definition lists.
void reset_variable(asn_variable* v) {
  v->record->binding->flow_index = -1;
  v->record->definitions = nullptr;
  v->record->using_blocks = nullptr;
}

}  // namespace

void compute_liveness(flow_graph* g) {
  std::vector<basic_block*> blocks = block_vector(g);
  for (basic_block* b : blocks) {
    for (auto* l = b->values->entry_leaves; l != nullptr; l = l->next)
      reset_variable(l->item->name->variable());
    for (auto* a = b->values->assigned; a != nullptr; a = a->next) reset_variable(a->item->variable());
    for (asn_varlist* c = b->values->closure_captured; c != nullptr; c = c->next())
      reset_variable(c->var());
  }
  for (asn_varlist* c = g->captured; c != nullptr; c = c->next()) reset_variable(c->var());
  std::vector<asn_variable*> variables;
  auto index_of = [&](asn_variable* v) {
    binding_record* b = v->record->binding;
    if (b->flow_index < 0) {
      b->flow_index = static_cast<int32_t>(variables.size());
      variables.push_back(v);
    }
    return b->flow_index;
  };
  for (basic_block* b : blocks)
    for (auto* l = b->values->entry_leaves; l != nullptr; l = l->next)
      b->use.set(index_of(l->item->name->variable()));
  for (asn_varlist* c = g->captured; c != nullptr; c = c->next()) g->exit_live.set(index_of(c->var()));
  for (basic_block* b : blocks)
    for (asn_varlist* c = b->values->closure_captured; c != nullptr; c = c->next())
      g->exit_live.set(index_of(c->var()));
  g->variables = nullptr;
  for (auto it = variables.rbegin(); it != variables.rend(); ++it)
    g->variables = cons_front(*it, g->variables);
  g->variable_count = static_cast<int32_t>(variables.size());
  for (basic_block* b : blocks)
    for (auto* a = b->values->assigned; a != nullptr; a = a->next)
      b->def.set(a->item->variable()->record->binding->flow_index);
  for (basic_block* b : blocks) b->in.clear();
  for (bool changed = true; changed;) {
    changed = false;
    for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
      basic_block* b = *it;
      bit_set out;
      if (b->next != nullptr) union_into(out, b->next->in);
      if (b->target != nullptr) union_into(out, b->target->in);
      if (b->exit) union_into(out, g->exit_live);
      b->out.assign(out);
      bit_set in;
      union_into(in, b->use);
      for (int32_t k = 0; k < out.word_count(); ++k)
        in.set_word(k, in.word(k) | (out.word(k) & ~b->def.word(k)));
      if (b->in.assign(in)) changed = true;
    }
  }
  for (basic_block* b : blocks) {
    value_graph* vg = b->values;
    vg->live_out = nullptr;
    for (auto* a = vg->assigned; a != nullptr; a = a->next) {
      const int32_t index = a->item->variable()->record->binding->flow_index;
      if (index >= 0 && b->out.test(index)) vg->live_out = cons_front(a->item, vg->live_out);
    }
  }
}

void compute_reaching_definitions(flow_graph* g) {
  std::vector<basic_block*> blocks = block_vector(g);
  // One definition per indexed variable stands for the value it has on entry to the lambda
  // (a parameter, a captured or outer variable); it lies in no block.
  g->incoming = static_cast<dag_variable_node**>(
      arena_alloc(sizeof(dag_variable_node*) * static_cast<size_t>(g->variable_count + 1)));
  int32_t n = 0;
  bit_set entry_in;
  for (plain_list<asn_variable>* v = g->variables; v != nullptr; v = v->next) {
    auto* d = arena_new<dag_variable_node>();
    d->node = v->item;
    d->definition_index = n;
    entry_in.set(n);
    g->incoming[n++] = d;
  }
  g->definitions = nullptr;
  for (basic_block* b : blocks) {
    b->generated.clear();
    b->killed.clear();
    for (auto* l = b->values->live_out; l != nullptr; l = l->next) {
      dag_variable_node* d = l->item;
      d->definition_index = n;
      b->generated.set(n++);
      variable_record* r = d->variable()->record;
      r->definitions = cons_front(d, r->definitions);
      g->definitions = cons_front(d, g->definitions);
    }
  }
  g->definition_count = n;
  auto all_definitions = [&](variable_record* r, auto&& visit) {
    const int32_t index = r->binding->flow_index;
    if (index >= 0 && index < g->variable_count) visit(g->incoming[index]);
    for (auto* d = r->definitions; d != nullptr; d = d->next) visit(d->item);
  };
  for (basic_block* b : blocks)
    for (auto* a = b->values->assigned; a != nullptr; a = a->next)
      all_definitions(a->item->variable()->record, [&](dag_variable_node* d) {
        if (d->block != b) b->killed.set(d->definition_index);
      });
  for (basic_block* b : blocks) b->out.assign(b->generated);
  for (bool changed = true; changed;) {
    changed = false;
    for (basic_block* b : blocks) {
      bit_set in;
      if (b == g->entry) union_into(in, entry_in);
      for (auto* p = b->predecessors; p != nullptr; p = p->next) union_into(in, p->item->out);
      b->in.assign(in);
      bit_set out;
      union_into(out, b->generated);
      for (int32_t k = 0; k < in.word_count(); ++k)
        out.set_word(k, out.word(k) | (in.word(k) & ~b->killed.word(k)));
      if (b->out.assign(out)) changed = true;
    }
  }
  for (basic_block* b : blocks) {
    for (auto* l = b->values->entry_leaves; l != nullptr; l = l->next) {
      dag_var_leaf_node* leaf = l->item;
      variable_record* r = leaf->name->variable()->record;
      all_definitions(r, [&](dag_variable_node* d) {
        if (b->in.test(d->definition_index)) leaf->reaching = cons_front(d, leaf->reaching);
      });
      if (!contains(r->using_blocks, b)) r->using_blocks = cons_front(b, r->using_blocks);
    }
  }
}

void compute_dominators(flow_graph* g) {
  std::vector<basic_block*> blocks = block_vector(g);
  const int32_t words = (g->block_count + 31) / 32;
  for (basic_block* b : blocks) {
    b->dominators.clear();
    if (b == g->entry) b->dominators.set(b->number);
    else b->dominators.fill(words);
  }
  // Repeated until no set changes (one pass may not settle every graph).
  for (bool changed = true; changed;) {
    changed = false;
    for (basic_block* b : blocks) {
      if (b == g->entry) continue;
      bit_set dom;
      dom.fill(words);
      for (auto* p = b->predecessors; p != nullptr; p = p->next)
        for (int32_t k = 0; k < words; ++k)
          dom.set_word(k, dom.word(k) & p->item->dominators.word(k));
      dom.set(b->number);
      if (b->dominators.assign(dom)) changed = true;
    }
  }
}

namespace {

bool in_loop(const natural_loop* l, const basic_block* b) {
  return b != nullptr && l->block_set.test(b->number);
}

void add_block(natural_loop* l, basic_block* b) {
  l->block_set.set(b->number);
  l->blocks = cons_front(b, l->blocks);
}

// Grows the loop of the back edge tail -> header by the blocks that reach the tail.
void collect(natural_loop* l, basic_block* tail) {
  if (in_loop(l, tail)) return;
  add_block(l, tail);
  std::vector<basic_block*> stack{tail};
  while (!stack.empty()) {
    basic_block* m = stack.back();
    stack.pop_back();
    for (auto* p = m->predecessors; p != nullptr; p = p->next) {
      if (in_loop(l, p->item)) continue;
      add_block(l, p->item);
      stack.push_back(p->item);
    }
  }
}

// Into the tree under `parent`: inside the first child that contains it, else a child of the
// parent that adopts the parent's children it contains.
void insert_loop(natural_loop* parent, natural_loop* l) {
  for (auto* c = parent->children; c != nullptr; c = c->next) {
    if (l->block_set.subset_of(c->item->block_set)) {
      insert_loop(c->item, l);
      return;
    }
  }
  plain_list<natural_loop>* kept = nullptr;
  for (auto* c = parent->children; c != nullptr; c = c->next) {
    if (c->item->block_set.subset_of(l->block_set)) l->children = cons_front(c->item, l->children);
    else kept = cons_front(c->item, kept);
  }
  parent->children = cons_front(l, kept);
}

// A block that leaves the loop, or ends the run from inside it (return, error).
bool leaves(const natural_loop* l, basic_block* b) {
  if (b->exit || (b->next != nullptr && !in_loop(l, b->next)) ||
      (b->target != nullptr && !in_loop(l, b->target)))
    return true;
  if (b->last == nullptr) return false;
  asn_apply* control = control_application(b->last->head);
  asn_operator* op = control != nullptr ? control->callee->as_operator() : nullptr;
  return op != nullptr && (op->index == CORE_return || op->index == CORE_error);
}

void exits_and_candidates(natural_loop* l) {
  l->candidate_set.assign(l->block_set);
  for (auto* m = l->blocks; m != nullptr; m = m->next) {
    if (!leaves(l, m->item)) continue;
    for (int32_t k = 0; k < l->candidate_set.word_count(); ++k)
      l->candidate_set.set_word(k, l->candidate_set.word(k) & m->item->dominators.word(k));
    l->exit_set.set(m->item->number);
  }
}

void redirect(basic_block* from, basic_block* header, basic_block* preheader) {
  if (from->next == header) from->next = preheader;
  if (from->target == header) {
    from->target = preheader;
    if (from->target_ref != nullptr && header->labels != nullptr &&
        from->target_ref->label == header->labels->item)
      from->target_ref->label = preheader->labels->item;
  }
  preheader->predecessors = cons_front(from, preheader->predecessors);
  header->predecessors = remove_all(header->predecessors, from);
}

void process(flow_graph* g, natural_loop* l) {
  for (auto* c = l->children; c != nullptr; c = c->next) process(g, c->item);
  basic_block* header = l->header;
  auto* pre = arena_new<basic_block>();
  pre->graph = g;
  pre->next = header;
  pre->number = header->number;
  pre->values = arena_new<value_graph>();
  pre->values->block = pre;
  l->preheader = pre;
  std::vector<basic_block*> outside;
  for (auto* p = header->predecessors; p != nullptr; p = p->next)
    if (!in_loop(l, p->item) &&
        std::find(outside.begin(), outside.end(), p->item) == outside.end())
      outside.push_back(p->item);
  // Code moved into a preheader that nothing enters would never run: such loops keep it.
  if (l != g->root && !outside.empty()) {
    bit_set own;
    own.assign(l->candidate_set);
    for (auto* c = l->children; c != nullptr; c = c->next) {
      if (l->candidate_set.test(c->item->header->number)) hoist_from(l, c->item->preheader);
      for (int32_t k = 0; k < own.word_count(); ++k)
        own.set_word(k, own.word(k) & ~c->item->block_set.word(k));
    }
    for (auto* m = l->blocks; m != nullptr; m = m->next)
      if (own.test(m->item->number)) hoist_from(l, m->item);
  }
  pre->labels = cons_front(make_label(), pre->labels);
  for (basic_block* p : outside) redirect(p, header, pre);
  header->predecessors = cons_front(pre, header->predecessors);
}

}  // namespace

flow_graph* find_loops(flow_graph* g) {
  std::vector<basic_block*> blocks = block_vector(g);
  std::vector<std::pair<basic_block*, basic_block*>> back_edges;
  for (basic_block* b : blocks)
    if (b->target != nullptr && b->target->number <= b->number) back_edges.push_back({b, b->target});
  if (back_edges.empty()) return nullptr;
  compute_dominators(g);
  std::vector<natural_loop*> loops;
  for (auto [tail, header] : back_edges) {
    if (!tail->dominators.test(header->number)) continue;
    natural_loop* l = nullptr;
    for (natural_loop* existing : loops)
      if (existing->header == header) l = existing;
    if (l == nullptr) {
      l = arena_new<natural_loop>();
      l->header = header;
      l->tail = tail;
      add_block(l, header);
      loops.push_back(l);
    }
    collect(l, tail);
  }
  for (natural_loop* l : loops) {
    exits_and_candidates(l);
    insert_loop(g->root, l);
  }
  g->root->blocks = nullptr;
  process(g, g->root);
  g->entry = g->root->preheader;
  return g;
}
