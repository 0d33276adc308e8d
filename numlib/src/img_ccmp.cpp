// Connected components by one scan with an equivalence table, resolution and renumbering in
// scan order, and an optional size filter; two-dimensional and slice-stack forms.
#include <algorithm>

#include "numlib/image_regions.h"
#include "sig_buffer.h"
#include "typed.h"

namespace numlib {
namespace {

constexpr uint32_t TABLE_STEP = 5000;

// Provisional labels; every set is represented by its smallest label.
class Equivalences {
 public:
  Equivalences() = default;
  Equivalences(const Equivalences&) = delete;
  Equivalences& operator=(const Equivalences&) = delete;
  ~Equivalences() { mutil_free(t_, 0); }

  // Entries 0 .. first - 1 stand for themselves; the table grows by step entries.
  _mutil_errcode start(uint32_t first, uint32_t step) {
    step_ = step;
    if (const _mutil_errcode e = reserve(std::max(first, step))) return e;
    for (uint32_t i = 0; i < first; ++i) t_[i] = i;
    next_ = first;
    return MUTIL_ERR_OK;
  }
  _mutil_errcode fresh(uint32_t* label) {
    if (next_ >= capacity_)
      if (const _mutil_errcode e = reserve(capacity_ + step_)) return e;
    t_[next_] = next_;
    *label = next_++;
    return MUTIL_ERR_OK;
  }
  uint32_t root(uint32_t l) const {
    while (t_[l] != l) l = t_[l];
    return l;
  }
  void point(uint32_t from, uint32_t to) { t_[from] = to; }
  // Replaces every entry by the number of its set (0, 1, 2 ... in label order); the count.
  uint32_t renumber() {
    uint32_t k = 0;
    for (uint32_t l = 0; l < next_; ++l) t_[l] = t_[l] == l ? k++ : t_[t_[l]];
    return k;
  }
  uint32_t operator[](uint32_t l) const { return t_[l]; }

 private:
  _mutil_errcode reserve(uint32_t n) {
    const int64_t bytes = int64_t{n} * sizeof(uint32_t);
    if (bytes > INT32_MAX) return MUTIL_ERR_MEM_ALLOC;
    void* block = t_;
    const _mutil_errcode e = t_ ? mutil_realloc(&block, int32_t(bytes), 0)
                                : mutil_malloc(int32_t(bytes), &block);
    if (e) return MUTIL_ERR_MEM_ALLOC;
    t_ = static_cast<uint32_t*>(block);
    capacity_ = n;
    return MUTIL_ERR_OK;
  }
  uint32_t* t_ = nullptr;
  uint32_t capacity_ = 0;
  uint32_t next_ = 0;
  uint32_t step_ = TABLE_STEP;
};

// Joins the labelled neighbours' sets; the label of the pixel (0 when none is labelled).
uint32_t join(Equivalences& eq, uint32_t* const* neighbours, int n) {
  uint32_t smallest = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t* l = neighbours[i];
    if (!l || *l == 0) continue;
    *l = eq.root(*l);
    if (smallest == 0 || *l < smallest) smallest = *l;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t* l = neighbours[i];
    if (l && *l != 0 && *l != smallest) eq.point(*l, smallest);
  }
  return smallest;
}

// Labels below min_size pixels become 0, the others 1, 2 ... in order; the new count.
_mutil_errcode size_filter(uint32_t* const* planes, int nplanes, int64_t n, uint32_t count,
                           uint32_t min_size, uint32_t* new_count) {
  Buffer<uint32_t> sizes;
  if (const _mutil_errcode e = sizes.fill(count, 0)) return e;
  for (int p = 0; p < nplanes; ++p)
    for (int64_t k = 0; k < n; ++k) ++sizes[planes[p][k]];
  uint32_t k = 1;
  sizes[0] = 0;
  for (uint32_t l = 1; l < count; ++l) sizes[l] = sizes[l] < min_size ? 0 : k++;
  for (int p = 0; p < nplanes; ++p)
    for (int64_t i = 0; i < n; ++i) planes[p][i] = sizes[planes[p][i]];
  *new_count = k;
  return MUTIL_ERR_OK;
}

template <class T>
bool is_object(T v, T object) {
  return v == object;
}

template <class T>
_mutil_errcode label_plane(const mutil_matrix<T>* image, bool eight, T object, uint32_t min_size,
                           mutil_interrupt_context* ctx, _u32_mat* labels, uint32_t* count) {
  if (const _mutil_errcode e = validate_all(image, labels)) return e;
  if (!same_shape(image, labels)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!count) return MUTIL_ERR_NULL_POINTER;
  Equivalences eq;
  if (const _mutil_errcode e = eq.start(1, TABLE_STEP)) return e;
  const int64_t R = image->nrow, C = image->ncol;
  uint32_t* L = labels->data;
  Work work(ctx);
  const double row_units = (eight && C > 1 ? 100.0 : 25.0) * C;
  for (int64_t r = 0; r < R; ++r) {
    for (int64_t c = 0; c < C; ++c) {
      const int64_t k = r * C + c;
      if (!is_object(image->data[k], object)) {
        L[k] = 0;
        continue;
      }
      uint32_t* above = r > 0 ? &L[k - C] : nullptr;
      uint32_t* left = c > 0 ? &L[k - 1] : nullptr;
      uint32_t* near[4] = {above, left, nullptr, nullptr};
      int n = 2;
      if (eight) {
        near[2] = r > 0 && c > 0 ? &L[k - C - 1] : nullptr;
        near[3] = r > 0 && c + 1 < C ? &L[k - C + 1] : nullptr;
        n = 4;
      }
      uint32_t l = join(eq, near, n);
      if (l == 0)
        if (const _mutil_errcode e = eq.fresh(&l)) return e;
      L[k] = l;
    }
    if (work.add(r == 0 ? 5.0 * C : row_units)) return MUTIL_ERR_INTERRUPT;
  }
  const int64_t n = R * C;
  if (work.add(double(n))) return MUTIL_ERR_INTERRUPT;
  uint32_t k = eq.renumber();
  for (int64_t i = 0; i < n; ++i) L[i] = eq[L[i]];
  if (work.add(double(n))) return MUTIL_ERR_INTERRUPT;
  if (min_size > 1)
    if (const _mutil_errcode e = size_filter(&L, 1, n, k, min_size, &k)) return e;
  *count = k;
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode label_stack(const _mat_set* image, T object, uint32_t min_size,
                           mutil_interrupt_context* ctx, _mat_set* labels, uint32_t* count) {
  const int S = image->nmat;
  const auto* slice0 = view<T>(&image->mats[0]);
  auto* out0 = view<uint32_t>(&labels->mats[0]);
  uint32_t k0 = 0;
  if (const _mutil_errcode e = label_plane(slice0, false, object, 1, ctx, out0, &k0)) return e;
  Equivalences eq;
  if (const _mutil_errcode e = eq.start(k0, std::max(k0, TABLE_STEP))) return e;
  const int64_t R = slice0->nrow, C = slice0->ncol, n = R * C;
  Work work(ctx);
  for (int s = 1; s < S; ++s) {
    const T* px = view<T>(&image->mats[s])->data;
    uint32_t* L = view<uint32_t>(&labels->mats[s])->data;
    uint32_t* before = view<uint32_t>(&labels->mats[s - 1])->data;
    for (int64_t r = 0; r < R; ++r) {
      for (int64_t c = 0; c < C; ++c) {
        const int64_t k = r * C + c;
        if (!is_object(px[k], object)) {
          L[k] = 0;
          continue;
        }
        uint32_t* near[3] = {r > 0 ? &L[k - C] : nullptr, c > 0 ? &L[k - 1] : nullptr,
                             &before[k]};
        uint32_t l = join(eq, near, 3);
        if (l == 0)
          if (const _mutil_errcode e = eq.fresh(&l)) return e;
        L[k] = l;
      }
      if (work.add(20.0 * C)) return MUTIL_ERR_INTERRUPT;
    }
  }
  for (int s = 0; s < S; ++s) {
    uint32_t* L = view<uint32_t>(&labels->mats[s])->data;
    for (int64_t i = 0; i < n; ++i) L[i] = eq.root(L[i]);
  }
  if (work.add(double(n) * S)) return MUTIL_ERR_INTERRUPT;
  uint32_t k = eq.renumber();
  Buffer<uint32_t*> planes;
  if (const _mutil_errcode e = planes.alloc(S)) return e;
  for (int s = 0; s < S; ++s) {
    planes[s] = view<uint32_t>(&labels->mats[s])->data;
    for (int64_t i = 0; i < n; ++i) planes[s][i] = eq[planes[s][i]];
  }
  if (work.add(double(n) * S)) return MUTIL_ERR_INTERRUPT;
  if (min_size > 1)
    if (const _mutil_errcode e = size_filter(planes.get(), S, n, k, min_size, &k)) return e;
  *count = k;
  return MUTIL_ERR_OK;
}

// Calls f(Tag<T>{}, value) for the family's element types; 5 for the others.
template <class F>
_mutil_errcode dispatch_family(int32_t type, const _univ_scalar& v, bool with_s16, F&& f) {
  switch (type) {
    case MUTIL_UINT8: return f(Tag<uint8_t>{}, v.value.u8);
    case MUTIL_UINT16: return f(Tag<uint16_t>{}, v.value.u16);
    case MUTIL_SINT16:
      if (!with_s16) return MUTIL_ERR_ILLEGAL_TYPE;
      return f(Tag<int16_t>{}, v.value.s16);
    case MUTIL_UINT32: return f(Tag<uint32_t>{}, v.value.u32);
    case MUTIL_SINT32: return f(Tag<int32_t>{}, v.value.s32);
    case MUTIL_DOUBLE: return f(Tag<double>{}, v.value.dbl);
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_COMPONENTS(P, M, T)                                                             \
  _mutil_errcode P##_connected_components(const M* image, int32_t eight_connected,             \
                                          T object_value, uint32_t min_size,                   \
                                          mutil_interrupt_context* ctx, _u32_mat* labels,      \
                                          uint32_t* count) {                                   \
    return label_plane(image, eight_connected != 0, object_value, min_size, ctx, labels,       \
                       count);                                                                 \
  }
NUMLIB_COMPONENTS_TYPES(NUMLIB_COMPONENTS)
#undef NUMLIB_COMPONENTS

_mutil_errcode imguniv_connected_components(const _univ_mat* image, int32_t eight_connected,
                                            _univ_scalar object_value, uint32_t min_size,
                                            mutil_interrupt_context* ctx, _univ_mat* labels,
                                            uint32_t* count) {
  if (!image || !labels) return MUTIL_ERR_NULL_POINTER;
  if (labels->type != MUTIL_UINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  if (image->type != object_value.type) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_family(image->type, object_value, true, [&](auto tag, auto value) {
    using T = typename decltype(tag)::type;
    return label_plane(view<T>(image), eight_connected != 0, static_cast<T>(value), min_size,
                       ctx, view<uint32_t>(labels), count);
  });
}

_mutil_errcode imgset_connected_components_3d(const _mat_set* image, int32_t /*eight_connected*/,
                                              _univ_scalar object_value, uint32_t min_size,
                                              mutil_interrupt_context* ctx, _mat_set* labels,
                                              uint32_t* count) {
  if (const _mutil_errcode e = matset_verify_allsame(image)) return e;
  if (const _mutil_errcode e = matset_verify_allsame(labels)) return e;
  if (!count) return MUTIL_ERR_NULL_POINTER;
  if (labels->mats[0].type != MUTIL_UINT32) return MUTIL_ERR_ILLEGAL_TYPE;
  if (image->nmat != labels->nmat || !same_shape(&image->mats[0], &labels->mats[0]))
    return MUTIL_ERR_ILLEGAL_SIZE;
  if (image->mats[0].type != object_value.type) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_family(image->mats[0].type, object_value, false, [&](auto tag, auto value) {
    using T = typename decltype(tag)::type;
    return label_stack<T>(image, static_cast<T>(value), min_size, ctx, labels, count);
  });
}

}  // extern "C"
