// One-column arrays made from lists: list2vec and recursive_list2vec.
#include <cmath>
#include <cstdint>
#include <limits>

#include "lists_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "xfn/lists.h"
#include "valueops/plane_store.h"

namespace xfn_lists {

ColumnBuilder::ColumnBuilder(ItsAllocator* gc, int64_t n) : gc_(gc) {
  if (n < 0 || n > std::numeric_limits<int32_t>::max() / 8) throw keys::SIZE_TOO_LARGE;
  n_ = static_cast<int32_t>(n);
  size_ = static_cast<uint32_t>(n_) * 8;
  if (FAILED(gc_->mkDblVec(&re_, n_)) || (re_ == nullptr && n_ > 0)) throw keys::OUT_OF_MEMORY;
}

void ColumnBuilder::store(int32_t i, sAnyval* v) {
  if (v == nullptr) return;  // reads as 0
  if (is_kind(v, Num)) {
    const scalar_val& z = as<sComplex>(v)->data;
    // A NaN is stored as the default NaN, so no number can read as an embedded reference.
    re_[i] = canonical_outside_double(z.rp);
    plane_store_lazy(gc_, im_, 0, i, n_, size_, canonical_outside_double(z.ip));
    return;
  }
  re_[i] = make_embedded(v);
  flags_ |= MATRIX_HAS_EMBEDDED;
  if (is_kind(v, Mat) || is_kind(v, UMat)) {
    auto* nested = as<sMatrix>(v);
    ++nested->_copy_on_write_info;
    nested->_flags |= MATRIX_SHARED;
  }
}

aMatrix* ColumnBuilder::finish() {
  aMatrix* m = aMatrix::mk(gc_, n_, 1, re_, im_, size_);
  m->_flags |= flags_;
  return m;
}

}  // namespace xfn_lists

using xfn_lists::ColumnBuilder;
using xfn_lists::is_list;

namespace {

aMatrix* column_of(XfnCallContext* ctx, const sList* list, bool nested_lists) {
  ColumnBuilder column(ctx->gc, list_length(list->_list));
  int32_t i = 0;
  for (const sCons* c = list->_list; c != nullptr; c = c->_tl, ++i) {
    sAnyval* element = c->_hd;
    if (nested_lists && is_list(element))
      element = reinterpret_cast<sAnyval*>(column_of(ctx, as<sList>(element), true));
    column.store(i, element);
  }
  return column.finish();
}

}  // namespace

aMatrix* list2vec(XfnCallContext* ctx, aList* list) { return column_of(ctx, list, false); }

Anyval* list2vec(XfnCallContext* ctx, Anyval* list) {
  if (!is_list(list)) return value_of(mkError(ctx->gc, keys::MUST_BE_LIST_CAPITAL, 0, 0));
  return value_of(list2vec(ctx, as<aList>(static_cast<sAnyval*>(list))));
}

aMatrix* recursive_list2vec(XfnCallContext* ctx, aList* list) { return column_of(ctx, list, true); }

Anyval* recursive_list2vec(XfnCallContext* ctx, Anyval* list) {
  if (!is_list(list)) return value_of(mkError(ctx->gc, keys::MUST_BE_LIST_CAPITAL, 0, 0));
  return value_of(recursive_list2vec(ctx, as<aList>(static_cast<sAnyval*>(list))));
}
