// A quick test before a pattern match: a list pattern "(HEAD ...)" can only match a list whose
// first element is an identifier or a text of that name.
#pragma once

#include <cstring>

#include "valuehelpers/value_kinds.h"
#include "values/views.h"

inline bool headed_by(const sAnyval* v, const char* head) {
  if (!is_kind(v, List)) return false;
  const sCons* c = as<sList>(v)->_list;
  if (c == nullptr) return false;
  const char* name = is_kind(c->_hd, Id)    ? identifier_name(c->_hd)
                     : is_kind(c->_hd, Str) ? as<sString>(c->_hd)->data.val
                                            : nullptr;
  return name != nullptr && std::strcmp(name, head) == 0;
}
