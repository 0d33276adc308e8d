// "-get_ERR", the integer conversion and the matrix-to-list conversions.
#include <cmath>

#include "solver/solver_entries.h"
#include "value_conversions.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "valueops/engine_support.h"
#include "valuehelpers/value_kinds.h"
#include "values/message_keys.h"
#include "valuehelpers/engine_values.h"

namespace {

Anyval* number_from_planes(ItsAllocator* gc, const sMatrix* m, int64_t at) {
  sComplex* z = make_number(gc, m->data.rvp ? plain_number(m->data.rvp[at]) : 0,
                            m->data.ivp ? m->data.ivp[at] : 0);
  return reinterpret_cast<Anyval*>(z);
}

}  // namespace

int32_t solver_integer(const Anyval* v) { return whole_number_of(v); }

void add_dependant(sGlobal* global, ItsAllocator* gc, sGlobalList* cell) {
  for (const sCons* c = global->_dependants; c; c = c->_tl) {
    const auto* known = reinterpret_cast<const sGlobalList*>(c->_hd);
    if (known && known->_global == cell->_global) return;
  }
  global->_dependants = GlobalListList::mk(gc, static_cast<GlobalList*>(cell),
                                           static_cast<GlobalListList*>(global->_dependants));
}

Anyval* get_ERR(XfnCallContext* ctx, Anyval* cell_value) {
  // Only the cell of a definition that follows a solve block's definition holds an ERR.
  if (!is_kind(cell_value, GlobList)) return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  auto* cell = reinterpret_cast<sGlobalList*>(cell_value);
  if (cell->_prev == nullptr || cell->_prev->_global == nullptr || cell->_global == nullptr)
    return error_value(ctx, keys::ILLEGAL_CONTEXT, 1);
  sGlobal* g = cell->_prev->_global;
  double x = g->m_stupid_err_value;
  if (x < 0) x = 0;
  add_dependant(g, ctx->gc, cell);
  sComplex* z = make_number(ctx->gc, std::sqrt(x), 0);
  return reinterpret_cast<Anyval*>(z);
}

aList* MatrixColumns(ItsAllocator* gc, aMatrix* m) {
  const int rows = m->rows();
  Cons* list = nullptr;
  for (int j = m->cols() - 1; j >= 0; --j) {
    aMatrix* col = aMatrix::mk(gc, rows, 1, nullptr, nullptr);
    for (int i = 0; i < rows; ++i) {
      const int64_t at = i + static_cast<int64_t>(j) * m->_anr;
      const double re = m->data.rvp ? m->data.rvp[at] : 0;
      if (sAnyval* inner = embedded_value(re)) {
        col->data.rvp[i] = make_embedded(inner);
        col->_flags |= MATRIX_HAS_EMBEDDED;
        if (inner->type == Mat || inner->type == UMat) {
          auto* nested = reinterpret_cast<sMatrix*>(inner);
          ++nested->_copy_on_write_info;
          nested->_flags |= MATRIX_SHARED;
        }
        continue;
      }
      col->data.rvp[i] = plain_number(re);
      const double im = m->data.ivp ? m->data.ivp[at] : 0;
      if (im != 0) {
        if (!col->data.ivp) col->data.ivp = aMatrix::mkDbl(gc, col->_anr > 0 ? col->_anr : 1);
        col->data.ivp[i] = im;
      }
    }
    list = Cons::mk(gc, reinterpret_cast<Anyval*>(col), list);
  }
  return aList::mk(gc, list, 0);
}

aList* ColumnElements(ItsAllocator* gc, aMatrix* m) {
  Cons* list = nullptr;
  if (m->cols() == 1)
    for (int i = m->rows() - 1; i >= 0; --i) {
      const double re = m->data.rvp ? m->data.rvp[i] : 0;
      Anyval* v = is_embedded(re) ? static_cast<Anyval*>(embedded_value(re))
                                  : number_from_planes(gc, m, i);
      list = Cons::mk(gc, v, list);
    }
  return aList::mk(gc, list, 0);
}
