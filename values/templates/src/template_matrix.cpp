#include "valuetemplates/template_matrix.h"

#include <cstdint>

#include "gcext/gc_containers.h"
#include "valuetemplates/template_chars.h"
#include "valuehelpers/value_casts.h"
#include "values/element_access.h"
#include "values/embedded.h"
#include "values/identifier_tables.h"
#include "values/message_keys.h"

namespace {

inline constexpr int64_t MAX_LITERAL_ELEMENTS = 10000;

bool is_matrix(const sAnyval* v) { return v != nullptr && !is_pseudo_pointer(v) && v->type == Mat; }

bool in_chain(const sCons* chain, const sAnyval* v) {
  for (; chain != nullptr; chain = chain->_tl)
    if (chain->_hd == v) return true;
  return false;
}

// A matrix whose literal list is being filled: the next element to convert and the last
// cell of its list.
struct Frame {
  const sMatrix* matrix;
  int64_t next;
  int64_t count;
  sCons* tail;
};

class LiteralBuilder {
 public:
  LiteralBuilder(ItsAllocator* gc, bool column_order, const sCons* visited)
      : gc_(gc), column_order_(column_order), visited_(visited) {}

  Anyval* build(const sMatrix* root) {
    Anyval* result = value_of(start(root));
    while (!frames_.empty()) {
      Frame& top = frames_.back();
      if (top.next == top.count) {
        on_path_.erase(reinterpret_cast<const sAnyval*>(top.matrix));
        frames_.pop_back();
        continue;
      }
      Anyval* nested = nullptr;
      Anyval* element = element_at(top, top.next++, nested);
      sCons* cell = Cons::mk(gc_, element, nullptr);
      top.tail->_tl = cell;
      top.tail = cell;
      // `top` is not used past this point: start() may grow the frame stack.
      if (nested != nullptr) cell->_hd = value_of(start(as<sMatrix>(nested)));
    }
    return result;
  }

 private:
  // The literal list of m, with its header; a frame follows when its elements are wanted.
  aList* start(const sMatrix* m) {
    const int64_t rows = m->data.dims[0];
    const int64_t cols = m->data.dims[1];
    Cons* first = Cons::mk(gc_, value_of(mkMatrix_sUnIdent), nullptr);
    aList* list = aList::mk(gc_, first, 0);
    sCons* tail = append(first, make_number(gc_, static_cast<double>(rows), 0));
    tail = append(tail, make_number(gc_, static_cast<double>(cols), 0));
    const auto* key = reinterpret_cast<const sAnyval*>(m);
    if (on_path_.count(key) != 0 || in_chain(visited_, key)) {
      append(tail, aError::mk(gc_, keys::CYCLIC_MATRIX, 0, 0, nullptr, nullptr));
    } else if (rows * cols > MAX_LITERAL_ELEMENTS) {
      append(tail, aError::mk(gc_, keys::MATRIX_TOO_BIG, 0, 0, nullptr, nullptr));
    } else if (rows > 0 && cols > 0) {
      frames_.push_back({m, 0, rows * cols, tail});
      on_path_.insert(key);
    }
    return list;
  }

  sCons* append(sCons* tail, void* value) {
    sCons* cell = Cons::mk(gc_, static_cast<Anyval*>(value), nullptr);
    tail->_tl = cell;
    return cell;
  }

  // Element k in the conversion order; an embedded matrix is given back in `nested` (the
  // element then is a placeholder filled by its own literal list).
  Anyval* element_at(const Frame& f, int64_t k, Anyval*& nested) {
    const sMatrix* m = f.matrix;
    const int64_t rows = m->data.dims[0];
    const int64_t cols = m->data.dims[1];
    const int64_t row = column_order_ ? k % rows : k / cols;
    const int64_t col = column_order_ ? k / rows : k % cols;
    const double re = *column_major_elem(m->data.rvp, m->_anr, row, col);
    if (is_embedded(re)) {
      Anyval* v = static_cast<Anyval*>(embedded_value(re));
      if (is_matrix(v)) nested = v;
      return nested != nullptr ? nullptr : v;
    }
    const double im = *column_major_elem(m->data.ivp, m->_anr, row, col);
    return value_of(make_number(gc_, plain_number(re), im));
  }

  ItsAllocator* gc_;
  bool column_order_;
  const sCons* visited_;
  ts::gc_vector<Frame> frames_;
  ts::gc_unordered_set<const sAnyval*> on_path_;
};

}  // namespace

Anyval* matrix_literal_list(ItsAllocator* gc, Anyval* value, bool column_order, Cons* visited) {
  if (!is_matrix(value)) return value;
  return LiteralBuilder(gc, column_order, visited).build(as<sMatrix>(value));
}
