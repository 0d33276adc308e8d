#include "value_make.h"

#include "values/allocator.h"
#include "values/embedded.h"
#include "values/errors.h"

namespace xfncall {

Anyval* make_number(ItsAllocator* gc, double re, double im) {
  sComplex* z = nullptr;
  if (FAILED(gc->mkComplex(&z)) || !z) throw_gc_alloc_failure();
  z->type = Num;
  z->data = {re, im};
  return to_value(z);
}

Anyval* make_string(ItsAllocator* gc, const std::string& text) {
  return to_value(aString::mk(gc, text.c_str()));
}

Anyval* make_list(ItsAllocator* gc, const Values& items) {
  Cons* cells = nullptr;
  for (auto item = items.rbegin(); item != items.rend(); ++item) cells = Cons::mk(gc, *item, cells);
  return to_value(aList::mk(gc, cells, 0));
}

Anyval* make_matrix(ItsAllocator* gc, int32_t rows, int32_t cols,
                    const Values& row_major) {
  bool complex = false, embedded = false;
  for (const Anyval* e : row_major) {
    if (e->type == Num)
      complex = complex || as<sComplex>(e)->data.ip != 0;
    else
      embedded = true;
  }
  double* re = aMatrix::mkDbl(gc, rows * cols);
  double* im = complex ? aMatrix::mkDbl(gc, rows * cols) : nullptr;
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < cols; ++c) {
      Anyval* e = row_major[static_cast<size_t>(r) * cols + c];
      const int32_t k = r + c * rows;
      if (e->type == Num) {
        re[k] = as<sComplex>(e)->data.rp;
        if (im) im[k] = as<sComplex>(e)->data.ip;
      } else {
        re[k] = make_embedded(e);
        if (e->type == Mat || e->type == UMat) ++as<sMatrix>(e)->_copy_on_write_info;
      }
    }
  }
  aMatrix* m = aMatrix::mk(gc, rows, cols, re, im);
  if (embedded) m->_flags |= MATRIX_HAS_EMBEDDED;
  return to_value(m);
}

}  // namespace xfncall
