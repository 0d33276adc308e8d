#include "sheetmath/pasted_values.h"

#include <cstdint>
#include <string>

#include "gcext/gc_containers.h"
#include "sheetcore/message_boxes.h"
#include "sheetmath/answer_display.h"
#include "sheetmath/tree_factory.h"
#include "valuehelpers/text_parsing.h"
#include "values/allocator.h"
#include "values/embedded.h"

namespace {

// Collects the cells of a tab table as values, in the table's column-major order.
class CellValues final : public TabTable {
 public:
  CellValues(ItsAllocator* gc, EmptyCell empty) : gc_(gc), empty_(empty) {}
  void resize(int rows, int cols) override {
    cells_.assign(static_cast<size_t>(rows) * static_cast<size_t>(cols), nullptr);
  }
  bool set_cell(int index, const std::string& text) override {
    if (index < 0 || static_cast<size_t>(index) >= cells_.size()) return true;
    Anyval* v = reinterpret_cast<Anyval*>(text_to_number_value(text.c_str(), gc_));
    if (!v) v = reinterpret_cast<Anyval*>(text_to_string_value(text.c_str(), gc_));
    cells_[static_cast<size_t>(index)] = v;
    return true;
  }
  // Null: the table reader's own "0".
  using DefaultCell = const char* (*)();
  DefaultCell default_cell() const {
    return empty_ == EmptyCell::zero ? nullptr : static_cast<DefaultCell>([] { return ""; });
  }
  const ts::gc_vector<Anyval*>& cells() const { return cells_; }

 private:
  ItsAllocator* gc_;
  EmptyCell empty_;
  ts::gc_vector<Anyval*> cells_;
};

bool is_number_value(const Anyval* v) { return v && v->type == Num; }

// Stores a part at `index`; a missing plane is made only for a non-zero part.
void store_part(ItsAllocator* gc, double*& plane, int64_t count, int64_t index, double part) {
  if (!plane) {
    if (part == 0.0) return;
    plane = aMatrix::mkDbl(gc, static_cast<int>(count));
  }
  plane[index] = part;
}

void store_embedded(aMatrix* m, int64_t index, Anyval* value) {
  m->data.rvp[index] = make_embedded(value);
  m->_flags |= MATRIX_HAS_EMBEDDED;
  if (value->type == Mat || value->type == UMat) {
    auto* nested = reinterpret_cast<sMatrix*>(value);
    ++nested->_copy_on_write_info;
    nested->_flags |= MATRIX_SHARED;
  }
}

// Rows x cols within the engine's array limit: asking for a plane of that size is the check
// (the allocator refuses what the engine would refuse).
double* plane_within_limit(ItsAllocator* gc, int rows, int cols) {
  const int64_t n = int64_t{rows} * cols;
  if (rows < 1 || cols < 1 || n > INT32_MAX / 8) return nullptr;
  try {
    return aMatrix::mkDbl(gc, static_cast<int>(n));
  } catch (...) {
    return nullptr;
  }
}

}  // namespace

aComplex* text_to_number_value(const char* text, ItsAllocator* gc) {
  if (!gc || !text) return nullptr;
  double value[2] = {0.0, 0.0};
  if (classify_number_text(text, NUMBER_TEXT_REAL | NUMBER_TEXT_COMPLEX | NUMBER_TEXT_FRACTION,
                           value) == NUMBER_TEXT_NONE)
    return nullptr;
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || !z) return nullptr;
  z->type = Num;
  // A NaN with a payload written in the text must not read as a value reference.
  z->data = {canonical_outside_double(value[0]), canonical_outside_double(value[1])};
  return static_cast<aComplex*>(z);
}

aString* text_to_string_value(const char* text, ItsAllocator* gc) {
  if (!gc || !text) return nullptr;
  std::string inner;
  unquote_string(text, inner);
  return aString::mk(gc, inner.c_str());
}

aMatrix* text_to_table_value(const char* text, ItsAllocator* gc, EmptyCell empty,
                             bool* too_large) {
  if (too_large) *too_large = false;
  if (!gc || !text) return nullptr;
  int rows = 0, cols = 0;
  parse_tab_table(text, nullptr, rows, cols);
  if (rows * int64_t{cols} <= 1) return nullptr;
  try {
    double* re = plane_within_limit(gc, rows, cols);
    if (!re) {
      if (too_large) *too_large = true;
      return nullptr;
    }
    // The planes stay reachable from the matrix while the cells are read.
    aMatrix* m = aMatrix::mk(gc, rows, cols, re, nullptr);
    CellValues cells(gc, empty);
    parse_tab_table(text, &cells, rows, cols, cells.default_cell());
    const int64_t count = int64_t{rows} * cols;
    if (static_cast<int64_t>(cells.cells().size()) != count) return nullptr;
    for (int64_t i = 0; i < count; ++i) {
      Anyval* v = cells.cells()[static_cast<size_t>(i)];
      if (!v) continue;
      if (is_number_value(v)) {
        const auto* z = reinterpret_cast<const sComplex*>(v);
        store_part(gc, m->data.rvp, count, i, z->data.rp);
        store_part(gc, m->data.ivp, count, i, z->data.ip);
      } else {
        store_embedded(m, i, v);
      }
    }
    return m;
  } catch (...) {
    return nullptr;
  }
}

tree* paste_text_as_value_tree(const char* text, const AnswerDocument& document,
                               NumericalFormat* format) {
  ItsAllocator* gc = document.allocator;
  bool too_large = false;
  Anyval* v = reinterpret_cast<Anyval*>(text_to_number_value(text, gc));
  if (!v) v = reinterpret_cast<Anyval*>(text_to_table_value(text, gc, EmptyCell::zero, &too_large));
  if (!v && too_large) {
    show_error("Matrix too large");
    return nullptr;
  }
  if (!v) v = reinterpret_cast<Anyval*>(text_to_string_value(text, gc));
  if (!v) return nullptr;
  const bovStruct shown = build_ovalue_answer(v, document, format);
  if (shown.text && (v->type == Mat || v->type == UMat)) {
    selltree(shown.node);
    show_error("Matrix too large");
    return nullptr;
  }
  return shown.node;
}

bool text_is_numeric_data(const char* text, ItsAllocator* gc) {
  if (text_to_number_value(text, gc)) return true;
  const aMatrix* m = text_to_table_value(text, gc, EmptyCell::empty_text);
  if (!m) return false;
  const int64_t count = int64_t{m->rows()} * m->cols();
  for (int64_t i = 0; i < count; ++i) {
    const double cell = m->data.rvp[i];
    if (!is_embedded(cell)) return true;
    const sAnyval* inner = embedded_value(cell);
    if (inner && inner->type != Str) return true;
  }
  return false;
}
