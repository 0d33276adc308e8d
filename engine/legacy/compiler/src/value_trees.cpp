#include "legacy/value_trees.h"


#include "gcext/gc_containers.h"
#include "legacy/compiler.h"
#include "valuehelpers/engine_values.h"
#include "valuehelpers/value_kinds.h"
#include "values/errors.h"

namespace legacy {

namespace {

const sCons* cells_of(const sAnyval* v) { return is_kind(v, List) ? as<sList>(v)->_list : nullptr; }

Anyval* id(ItsAllocator* gc, const char* name) { return value_of(aIdentifier::mk(gc, name)); }

Anyval* list_of(ItsAllocator* gc, std::initializer_list<Anyval*> items, int32_t error = 0) {
  Cons* cells = nullptr;
  Cons** tail = &cells;
  for (Anyval* v : items) {
    *tail = Cons::mk(gc, v, nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return value_of(aList::mk(gc, cells, error));
}

void find(Anyval* v, ItsAllocator* gc, Anyval*& found) {
  if (v == nullptr || is_pseudo_pointer(v)) return;
  if (found == nullptr && v->type == SymEval) found = v;
  switch (v->type) {
    case List:
      for (const sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) find(static_cast<Anyval*>(c->_hd), gc, found);
      break;
    case Mat: {
      if (gc == nullptr) break;
      const sMatrix* m = as<sMatrix>(v);
      for (int r = 0; r < m->data.dims[0]; ++r)
        for (int c = 0; c < m->data.dims[1]; ++c) {
          Anyval* element = value_of(matrix_element_slot(m, r, c));
          if (element == nullptr) element = value_of(make_number(gc, *matrix_element_real(m, r, c), *matrix_element_imag(m, r, c)));
          find(element, gc, found);
        }
      break;
    }
    case APair:
      find(static_cast<Anyval*>(as<sPair>(v)->_first), gc, found);
      find(static_cast<Anyval*>(as<sPair>(v)->_second), gc, found);
      break;
    case Let: find(static_cast<Anyval*>(as<sLet>(v)->_expr), gc, found); break;
    default: break;
  }
}

bool named_in(const sAnyval* head, const sCons* names) {
  const char* name = identifier_name(head);
  if (name == nullptr) return false;
  for (const sCons* n = names; n != nullptr; n = n->_tl)
    if (is_named(n->_hd, name)) return true;
  return false;
}

// The cells of a list rewritten element by element; the same cells when nothing changed, else
// new cells up to the last change and the unchanged tail shared.
template <class Rewrite>
sCons* rewrite_cells(ItsAllocator* gc, sCons* cells, Rewrite rewrite) {
  ts::gc_vector<Anyval*> rewritten;
  size_t last_change = 0;
  bool changed = false;
  size_t k = 0;
  for (const sCons* c = cells; c != nullptr; c = c->_tl, ++k) {
    Anyval* r = rewrite(static_cast<Anyval*>(c->_hd));
    rewritten.push_back(r);
    if (r != c->_hd) {
      changed = true;
      last_change = k;
    }
  }
  if (!changed) return cells;
  sCons* tail = cells;
  for (size_t i = 0; i <= last_change; ++i) tail = tail->_tl;
  Cons* out = static_cast<Cons*>(tail);
  for (size_t i = last_change + 1; i-- > 0;) out = Cons::mk(gc, rewritten[i], out);
  return out;
}

Anyval* number(ItsAllocator* gc, double x) { return value_of(make_number(gc, x, 0)); }

Anyval* lower_form(ItsAllocator* gc, Anyval* v);

}  // namespace

Anyval* find_symbolic_eval(Anyval* value, ItsAllocator* gc) {
  Anyval* found = nullptr;
  find(value, gc, found);
  return found;
}

Anyval* replace_named_calls(ItsAllocator* gc, Anyval* value, const sCons* names) {
  if (value == nullptr || is_pseudo_pointer(value)) return value;
  if (value->type == APair) {
    const sPair* p = as<sPair>(value);
    Anyval* first = replace_named_calls(gc, static_cast<Anyval*>(p->_first), names);
    Anyval* second = replace_named_calls(gc, static_cast<Anyval*>(p->_second), names);
    if (first == p->_first && second == p->_second) return value;
    return value_of(aPair::mk(gc, first, second));
  }
  if (value->type != List) return value;
  sList* list = as<sList>(value);
  auto rewrite = [&](Anyval* v) { return replace_named_calls(gc, v, names); };
  if (list->_list != nullptr && named_in(list->_list->_hd, names)) {
    sCons* arguments = rewrite_cells(gc, list->_list->_tl, rewrite);
    return value_of(aList::mk(gc, Cons::mk(gc, id(gc, "-VDimless"), static_cast<Cons*>(arguments)), list->_error));
  }
  sCons* cells = rewrite_cells(gc, list->_list, rewrite);
  if (cells == list->_list) return value;
  return value_of(aList::mk(gc, static_cast<Cons*>(cells), list->_error));
}

bool matrix_literal_shape(const sAnyval* rows, const sAnyval* cols, int64_t* r, int64_t* c) {
  constexpr double LIMIT = 16000000;
  if (!is_kind(rows, Num) || !is_kind(cols, Num)) return false;
  const double x = as<sComplex>(rows)->data.rp + 0.5;
  const double y = as<sComplex>(cols)->data.rp + 0.5;
  // Also false for NaN.
  if (!(x >= 0 && x <= LIMIT && y >= 0 && y <= LIMIT)) return false;
  *r = static_cast<int64_t>(x);
  *c = static_cast<int64_t>(y);
  return true;
}

namespace {

// ("-localassign" ("-mkMatrix" r c e...) X): the temporary takes X (with the until check), each
// name its element, and the sequence answers the temporary.
Anyval* lower_matrix_target(ItsAllocator* gc, const sCons* target, Anyval* x, Anyval* whole) {
  const sCons* rows = target->_tl;
  const sCons* cols = rows != nullptr ? rows->_tl : nullptr;
  int64_t r = 0;
  int64_t c = 0;
  if (cols == nullptr || !matrix_literal_shape(rows->_hd, cols->_hd, &r, &c)) return whole;
  Anyval* temp = id(gc, "-tempforlocals");
  Anyval* into = list_of(gc, {id(gc, "-localassign"), temp, x});
  Anyval* guard = list_of(gc, {id(gc, "if"), list_of(gc, {id(gc, "-Get_the_stupid_until_global"), number(gc, 1)}),
                               id(gc, "-break"), id(gc, "-not_available")});
  Anyval* guarded = list_of(gc, {id(gc, "-sequence"), list_of(gc, {into, guard})});
  Cons* statements = Cons::mk(gc, guarded, nullptr);
  Cons** tail = reinterpret_cast<Cons**>(&statements->_tl);
  const sCons* e = cols->_tl;
  for (int i = 0; i < r && e != nullptr; ++i)
    for (int j = 0; j < c && e != nullptr; ++j, e = e->_tl) {
      Anyval* at = list_of(gc, {list_of(gc, {id(gc, "-plus"), number(gc, i), id(gc, "ORIGIN")}),
                                list_of(gc, {id(gc, "-plus"), number(gc, j), id(gc, "ORIGIN")})});
      Anyval* element = list_of(gc, {id(gc, "-SUBSCRIPT"), temp, at});
      *tail = Cons::mk(gc, list_of(gc, {id(gc, "-localassign"), static_cast<Anyval*>(e->_hd), element}), nullptr);
      tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
    }
  *tail = Cons::mk(gc, temp, nullptr);
  return list_of(gc, {id(gc, "-sequence"), value_of(aList::mk(gc, statements, 0))});
}

Anyval* lower_form(ItsAllocator* gc, Anyval* v) {
  if (!is_kind(v, List)) return v;
  sList* list = as<sList>(v);
  const sCons* cells = list->_list;
  if (cells != nullptr && is_named(cells->_hd, "-localassign") && list_length(cells) == 3 &&
      is_kind(cells->_tl->_hd, List)) {
    Anyval* target = static_cast<Anyval*>(cells->_tl->_hd);
    Anyval* x = static_cast<Anyval*>(cells->_tl->_tl->_hd);
    const sCons* t = as<sList>(target)->_list;
    if (t != nullptr && is_named(t->_hd, "-mkMatrix")) return lower_matrix_target(gc, t, x, v);
    return list_of(gc, {id(gc, "-localassign"), target, list_of(gc, {id(gc, "-stupid_idiot_untilcheck"), x})});
  }
  sCons* lowered = rewrite_cells(gc, list->_list, [&](Anyval* e) { return lower_form(gc, e); });
  if (lowered == list->_list) return v;
  return value_of(aList::mk(gc, static_cast<Cons*>(lowered), list->_error));
}

bool is_sequence_form(const sAnyval* v) {
  const sCons* c = cells_of(v);
  return c != nullptr && is_named(c->_hd, "-sequence") && list_length(c) == 2;
}

}  // namespace

Anyval* lower_local_assignments(ItsAllocator* gc, Anyval* value) { return lower_form(gc, value); }

Cons* matrix_literal_targets(ItsAllocator* gc, Anyval* value) {
  const sCons* c = cells_of(value);
  if (c == nullptr || !is_named(c->_hd, "-mkMatrix")) return nullptr;
  const sCons* e = c->_tl != nullptr && c->_tl->_tl != nullptr ? c->_tl->_tl->_tl : nullptr;
  Cons* names = nullptr;
  Cons** tail = &names;
  for (; e != nullptr; e = e->_tl) {
    Anyval* name = nullptr;
    if (is_kind(e->_hd, Id)) {
      name = static_cast<Anyval*>(e->_hd);
    } else {
      const sCons* s = cells_of(e->_hd);
      if (s != nullptr && is_named(s->_hd, "-SUBSCRIPT") && s->_tl != nullptr && is_kind(s->_tl->_hd, Id))
        name = static_cast<Anyval*>(s->_tl->_hd);
    }
    if (name == nullptr) break;
    *tail = Cons::mk(gc, name, nullptr);
    tail = reinterpret_cast<Cons**>(&(*tail)->_tl);
  }
  return names;
}

Anyval* flatten_sequences(ItsAllocator* gc, Anyval* value) {
  if (is_sequence_form(value)) {
    Anyval* y = static_cast<Anyval*>(cells_of(value)->_tl->_hd);
    if (is_sequence_form(y)) return flatten_sequences(gc, y);
    const sCons* inner = cells_of(y);
    if (inner != nullptr && inner->_tl == nullptr && is_sequence_form(inner->_hd))
      return flatten_sequences(gc, static_cast<Anyval*>(inner->_hd));
  }
  if (!is_kind(value, List)) return value;
  sList* list = as<sList>(value);
  sCons* cells = rewrite_cells(gc, list->_list, [&](Anyval* e) { return flatten_sequences(gc, e); });
  if (cells == list->_list) return value;
  return value_of(aList::mk(gc, static_cast<Cons*>(cells), list->_error));
}

Anyval* lower_nested_subscript_assignment(ItsAllocator* gc, Anyval* target, Anyval* value, Anyval* temp) {
  // The indexes from the outermost level inwards, and the base.
  ts::gc_vector<Anyval*> indexes;
  Anyval* at = target;
  for (;;) {
    const sCons* s = cells_of(at);
    if (s == nullptr || !is_named(s->_hd, "-SUBSCRIPT") || list_length(s) != 3) break;
    indexes.push_back(static_cast<Anyval*>(s->_tl->_tl->_hd));
    at = static_cast<Anyval*>(s->_tl->_hd);
  }
  if (!is_kind(at, Id) || indexes.size() < 2) throw CompileError{value_of(mkError(gc, "IllegalLValue", 0, 0))};
  // temp := M[innermost index]; temp := temp[next] ... ; temp[outermost] := value. Each level
  // reads an element by reference, so the last assignment changes it inside M.
  Anyval* sub = id(gc, "-SUBSCRIPT");
  Anyval* assign = id(gc, "-localassign");
  Cons* statements = Cons::mk(gc, list_of(gc, {assign, list_of(gc, {sub, temp, indexes.front()}), value}), nullptr);
  for (size_t k = 1; k + 1 < indexes.size(); ++k)
    statements = Cons::mk(gc, list_of(gc, {assign, temp, list_of(gc, {sub, temp, indexes[k]})}), statements);
  statements = Cons::mk(gc, list_of(gc, {assign, temp, list_of(gc, {sub, at, indexes.back()})}), statements);
  return list_of(gc, {id(gc, "-sequence"), value_of(aList::mk(gc, statements, 0))});
}

}  // namespace legacy
