// A constraint inside a solve block: it places nothing in the core; the block's close reads
// its expressions and relations.
#include "node_state.h"
#include "pp_list.h"
#include "valuehelpers/list_operations.h"
#include "valuehelpers/value_kinds.h"
#include "values/identifier_tables.h"

PPNS_Constraint::PPNS_Constraint(PPNode* node, sceComputeRequest* request)
    : PPNodeState(KIND_CONSTRAINT, node, request) {
  ItsAllocator* gc = node->list()->allocator();
  Cons* expressions = nullptr;
  Cons* relations = nullptr;
  const sAnyval* comparisons = request != nullptr && request->_compute_request_type == _Eval
                                   ? request->_anyval
                                   : nullptr;
  // The comparisons come newest first; prepending puts them back in worksheet order.
  if (is_kind(comparisons, List)) {
    for (const sCons* c = as<sList>(comparisons)->_list; c != nullptr; c = c->_tl) {
      if (!is_kind(c->_hd, List)) continue;
      const sCons* items = as<sList>(c->_hd)->_list;
      if (items == nullptr) continue;
      relations = Cons::mk(gc, static_cast<Anyval*>(items->_hd), relations);
      expressions = Cons::mk(gc, value_of(aList::mk(gc, static_cast<Cons*>(items->_tl), 0)),
                             expressions);
    }
  }
  expressions_.set(aList::mk(gc, expressions, 0));
  relations_.set(aList::mk(gc, relations, 0));
}

int32_t PPNS_Constraint::addToCore() { return list()->nextFreeHandle(); }

void PPNS_Constraint::takeOver(PPNodeState* old) {
  PPNodeState::takeOver(old);
  if (old->kind() == KIND_CONSTRAINT) closeAfterConstraint();
}

Cons* PPNS_Constraint::lambdasFor(Anyval* unknowns) const {
  ItsAllocator* gc = node_->list()->allocator();
  Cons* reversed = nullptr;
  for (const sCons* e = expressions_.get<sList>()->_list; e != nullptr; e = e->_tl) {
    Cons* items = Cons::mk(gc, value_of(lambda_sUnIdent),
                           Cons::mk(gc, unknowns, Cons::mk(gc, static_cast<Anyval*>(e->_hd), nullptr)));
    reversed = Cons::mk(gc, value_of(aList::mk(gc, items, 0)), reversed);
  }
  return cons_reverse_in_place(reversed);
}
