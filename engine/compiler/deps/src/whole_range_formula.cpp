#include "whole_range_formula.h"

#include <cstring>

#include "list_heads.h"
#include "valuehelpers/value_kinds.h"
#include "values/constants.h"
#include "valuetemplates/template_reader.h"

namespace {

// Element-wise over arrays under "-vectorize", each element the value of one scalar call.
constexpr const char* ARITHMETIC[] = {"-plus", "-sub", "-mult", "-div", "-POWER"};

bool arithmetic_head(const sAnyval* head) {
  for (const char* name : ARITHMETIC)
    if (names_text(head, name)) return true;
  return false;
}

bool listed(const Cons* names, const sAnyval* id) {
  for (; names != nullptr; names = names->tl())
    if (is_kind(names->hd(), Id) && std::strcmp(identifier_name(names->hd()), identifier_name(id)) == 0)
      return true;
  return false;
}

bool element_wise(const sAnyval* v, const Cons* excluded, int depth) {
  if (v == nullptr || is_pseudo_pointer(v) || depth > 64) return false;
  if (v->type == Num) return true;
  if (v->type == Id) return !listed(excluded, v);
  if (v->type != List) return false;
  const sCons* c = as<sList>(v)->_list;
  if (c == nullptr || !arithmetic_head(c->_hd) || c->_tl == nullptr) return false;
  for (c = c->_tl; c != nullptr; c = c->_tl)
    if (!element_wise(c->_hd, excluded, depth + 1)) return false;
  return true;
}

}  // namespace

Anyval* whole_range_formula(ItsAllocator* gc, Anyval* variable, Anyval* right, bool symbolic,
                            const Cons* defined) {
  if (symbolic || !is_kind(variable, Id) || !element_wise(right, defined, 0))
    return value_of(sComplexZero);
  return anyval_format(gc, "(-lambda (%a) (-vectorize %a))", variable, right);
}
