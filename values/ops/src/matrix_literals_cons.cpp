// Cons chain helpers: every chain made here is new cells; the elements are shared.
#include "valueops/matrix_literals.h"

namespace {

// Appends a new cell for `head` behind `tail` (or starts the chain); gives the new tail.
Cons* push_back(ItsAllocator* gc, Cons*& first, Cons* tail, sAnyval* head) {
  Cons* cell = Cons::mk(gc, static_cast<Anyval*>(head), nullptr);
  if (tail == nullptr) {
    first = cell;
  } else {
    tail->_tl = cell;
  }
  return cell;
}

}  // namespace

Cons* cons_append(ItsAllocator* gc, Cons* first, Cons* second) {
  if (first == nullptr) return second;
  if (second == nullptr) return first;
  Cons* result = nullptr;
  Cons* tail = nullptr;
  for (const sCons* c = first; c != nullptr; c = c->_tl) tail = push_back(gc, result, tail, c->_hd);
  tail->_tl = second;
  return result;
}

Cons* cons_first_n(ItsAllocator* gc, int n, Cons* chain) {
  Cons* result = nullptr;
  Cons* tail = nullptr;
  for (const sCons* c = chain; c != nullptr && n > 0; c = c->_tl, --n)
    tail = push_back(gc, result, tail, c->_hd);
  return result;
}
