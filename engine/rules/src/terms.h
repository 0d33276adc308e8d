// Rule terms as engine values: variables, predicate literals, and lists seen as pairs.
#pragma once

#include <cstring>

#include "values/records.h"
#include "values/views.h"

namespace anylog {

// The kind of a value, or AUnknown for null and pseudo-pointers.
inline BaseType kind_of(const sAnyval* v) {
  return v == nullptr || is_pseudo_pointer(v) ? AUnknown : v->type;
}

// The name of an identifier, or null.
inline const char* identifier_name(const sAnyval* v) {
  if (kind_of(v) != Id) return nullptr;
  const sString* name = as<sIdentifier>(v)->_name;
  return name != nullptr ? name->data.val : nullptr;
}

inline bool name_is(const sAnyval* v, const char* text) {
  const char* name = identifier_name(v);
  return name != nullptr && std::strcmp(name, text) == 0;
}

// An identifier whose name begins with "$".
inline bool is_variable(const sAnyval* v) {
  const char* name = identifier_name(v);
  return name != nullptr && name[0] == '$';
}

// An identifier whose name begins with "&".
inline bool is_predicate_literal(const sAnyval* v) {
  const char* name = identifier_name(v);
  return name != nullptr && name[0] == '&';
}

// The cells of a list with at least one element, else null.
inline const sCons* compound_cells(const sAnyval* v) {
  return kind_of(v) == List ? as<sList>(v)->_list : nullptr;
}

// A term: a compound term over a chain of cells (cells not null), or any other value.
struct Term {
  const sAnyval* value = nullptr;
  const sCons* cells = nullptr;

  bool compound() const { return cells != nullptr; }
};

inline Term term_of(const sAnyval* v) {
  const sCons* cells = compound_cells(v);
  return cells != nullptr ? Term{nullptr, cells} : Term{v, nullptr};
}

// True when the chain is exactly (x | y).
inline bool is_bar_pair(const sCons* c) {
  return c->_tl != nullptr && c->_tl->_tl != nullptr && c->_tl->_tl->_tl == nullptr &&
         name_is(c->_tl->_hd, "|");
}

// The first half of a compound term.
inline Term first_half(const sCons* c) { return term_of(c->_hd); }

// The rest of a compound term: the third element of (x | y), the empty list after the last
// element (`empty`), otherwise the chain of the further elements.
inline Term second_half(const sCons* c, const sAnyval* empty) {
  if (is_bar_pair(c)) return term_of(c->_tl->_tl->_hd);
  if (c->_tl == nullptr) return Term{empty, nullptr};
  return Term{nullptr, c->_tl};
}

}  // namespace anylog
