// Small builders and tests of the forms the unit analysis reads and writes.
#pragma once

#include <cstring>
#include <initializer_list>

#include "valuehelpers/value_kinds.h"
#include "values/views.h"

namespace legacy::units {

inline Anyval* ident(ItsAllocator* gc, const char* name, int32_t location = 0) {
  return value_of(aIdentifier::mk(gc, name, location));
}

// A new list of the given elements.
inline Anyval* list(ItsAllocator* gc, int32_t location, std::initializer_list<Anyval*> items) {
  Cons* cells = nullptr;
  for (auto it = items.end(); it != items.begin();) cells = Cons::mk(gc, *--it, cells);
  return value_of(aList::mk(gc, cells, location));
}

// A new list of `head` followed by the chain's elements.
inline Anyval* list_with_head(ItsAllocator* gc, int32_t location, Anyval* head, Cons* rest) {
  return value_of(aList::mk(gc, Cons::mk(gc, head, rest), location));
}

inline Anyval* chain_list(ItsAllocator* gc, Cons* cells, int32_t location = 0) {
  return value_of(aList::mk(gc, cells, location));
}

inline sCons* cells_of(const sAnyval* v) { return is_kind(v, List) ? as<sList>(v)->_list : nullptr; }
inline int32_t location_of(const sAnyval* v) {
  if (is_kind(v, List)) return as<sList>(v)->_error;
  if (is_kind(v, Id)) return as<sIdentifier>(v)->_error;
  return 0;
}

// The head's name of a list whose head is an identifier; null otherwise.
inline const char* head_of(const sAnyval* v) {
  const sCons* c = cells_of(v);
  return c != nullptr ? identifier_name(c->_hd) : nullptr;
}
inline bool headed(const sAnyval* v, const char* name) {
  const char* h = head_of(v);
  return h != nullptr && std::strcmp(h, name) == 0;
}
inline bool same(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

inline int count_of(const sCons* c) {
  int n = 0;
  for (; c != nullptr; c = c->_tl) ++n;
  return n;
}

inline Anyval* nth(const sCons* c, int i) {
  for (; c != nullptr && i > 0; c = c->_tl) --i;
  return c != nullptr ? static_cast<Anyval*>(c->_hd) : nullptr;
}

inline Cons* append(ItsAllocator* gc, const sCons* a, Cons* b) {
  if (a == nullptr) return b;
  return Cons::mk(gc, static_cast<Anyval*>(a->_hd), append(gc, a->_tl, b));
}

}  // namespace legacy::units
