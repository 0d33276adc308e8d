// A quick test before a pattern match: a list pattern "(HEAD ...)" can only match a list whose
// first element is an identifier or a text of that name. call_arguments answers what the
// pattern "(HEAD %a ... %a)" of N arguments would capture, without reading a pattern.
#pragma once

#include <cstring>

#include "valuehelpers/value_kinds.h"
#include "values/views.h"

// True when v is an identifier or a text of that name (what a pattern's word matches).
inline bool names_text(const sAnyval* v, const char* text) {
  const char* name = is_kind(v, Id)    ? identifier_name(v)
                     : is_kind(v, Str) ? as<sString>(v)->data.val
                                       : nullptr;
  return name != nullptr && std::strcmp(name, text) == 0;
}

inline bool headed_by(const sAnyval* v, const char* head) {
  if (!is_kind(v, List)) return false;
  const sCons* c = as<sList>(v)->_list;
  return c != nullptr && names_text(c->_hd, head);
}

// True when v is a list of HEAD and exactly n further elements, none null; they go to args.
inline bool call_arguments(const sAnyval* v, const char* head, int n, Anyval** args) {
  if (!headed_by(v, head)) return false;
  const sCons* c = as<sList>(v)->_list->_tl;
  for (int k = 0; k < n; ++k, c = c->_tl) {
    if (c == nullptr || c->_hd == nullptr) return false;
    args[k] = static_cast<Anyval*>(c->_hd);
  }
  return c == nullptr;
}
