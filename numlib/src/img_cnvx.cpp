// Filled convex-hull images: the hull of a value's pixels outlined with diagonal and straight
// pieces, then filled row by row.
#include <optional>
#include <vector>

#include "img_support.h"
#include "numlib/assign.h"
#include "numlib/image_geometry.h"
#include "numlib/image_polygons.h"
#include "numlib/matrix.h"
#include "typed.h"

namespace numlib {
namespace {

struct Pixel {
  int64_t r, c;
};

template <class T>
class HullOutline {
 public:
  explicit HullOutline(mutil_matrix<T>* out) : out_(out) {}

  void set(int64_t r, int64_t c) {
    if (r >= 0 && r < out_->nrow && c >= 0 && c < out_->ncol) out_->data[r * out_->ncol + c] = 1;
  }
  void diagonal(Pixel a, Pixel b) {
    const int64_t n = std::abs(b.r - a.r), dr = b.r > a.r ? 1 : -1, dc = b.c > a.c ? 1 : -1;
    for (int64_t k = 0; k <= n; ++k) set(a.r + k * dr, a.c + k * dc);
  }
  void vertical(Pixel a, Pixel b) {
    for (int64_t r = std::min(a.r, b.r); r <= std::max(a.r, b.r); ++r) set(r, a.c);
  }
  // Horizontal pieces keep only their ends: the row fill completes them.
  void horizontal(Pixel a, Pixel b) {
    set(a.r, a.c);
    set(b.r, b.c);
  }

  // The class (1 to 8) of the edge from p to q.
  static int direction_class(Pixel p, Pixel q) {
    const int64_t dr = q.r - p.r, dc = q.c - p.c;
    if (dr >= 0) {
      if (dc >= 0) return dr >= dc ? 1 : 2;
      return dr >= -dc ? 3 : 4;
    }
    if (dc >= 0) return -dr >= dc ? 5 : 6;
    return -dr >= -dc ? 7 : 8;
  }

  void path(Pixel p, Pixel q) {
    const int64_t dr = q.r - p.r, dc = q.c - p.c;
    switch (direction_class(p, q)) {
      case 1: diagonal(p, {p.r + dc, q.c}), vertical({p.r + dc, q.c}, q); break;
      case 2: horizontal(p, {p.r, q.c - dr}), diagonal({p.r, q.c - dr}, q); break;
      case 3: vertical(p, {q.r + dc, p.c}), diagonal({q.r + dc, p.c}, q); break;
      case 4: diagonal(p, {q.r, p.c - dr}), horizontal({q.r, p.c - dr}, q); break;
      case 5: vertical(p, {q.r + dc, p.c}), diagonal({q.r + dc, p.c}, q); break;
      case 6: diagonal(p, {q.r, p.c - dr}), horizontal({q.r, p.c - dr}, q); break;
      case 7: diagonal(p, {p.r + dc, q.c}), vertical({p.r + dc, q.c}, q); break;
      default: horizontal(p, {p.r, q.c - dr}), diagonal({p.r, q.c - dr}, q); break;
    }
  }

  _mutil_errcode draw(const std::vector<Pixel>& v, Work& work) {
    const size_t n = v.size();
    std::optional<int> previous_class, first_class;
    Pixel run_start{}, first_end{};
    bool other_seen = false;
    for (size_t k = 0; k < n; ++k) {
      Pixel start = v[(k + n - 1) % n], end = v[k];
      const bool bent = start.r != end.r && start.c != end.c;
      const std::optional<int> cls =
          bent ? std::optional<int>(direction_class(start, end)) : std::nullopt;
      if (k > 0 && cls && cls == previous_class) start = run_start;
      bool last = false;
      if (k == 0) {
        first_class = cls;
        first_end = end;
      } else if (!other_seen) {
        if (cls == first_class) {
          first_end = end;
        } else {
          other_seen = true;
        }
      } else if (cls && cls == first_class) {
        end = first_end;
        last = true;
      }
      path(start, end);
      run_start = start;
      previous_class = cls;
      if (work.add(10.0 * out_->nrow)) return MUTIL_ERR_INTERRUPT;
      if (last) break;
    }
    return MUTIL_ERR_OK;
  }

 private:
  mutil_matrix<T>* out_;
};

// Doubles compare as numbers, integers by their bit pattern: both are ==.
template <class T>
bool hit(T a, T b) {
  return a == b;
}

template <class T>
_mutil_errcode hull_image(const mutil_matrix<T>* image, T value, mutil_interrupt_context* ctx,
                          mutil_matrix<T>* out) {
  if (const _mutil_errcode e = validate_all(image, out)) return e;
  if (!same_shape(image, out)) return MUTIL_ERR_ILLEGAL_SIZE;
  const int64_t R = image->nrow, C = image->ncol;
  Work work(ctx);
  std::vector<int32_t> list;
  for (int64_t r = 0; r < R; ++r) {
    const T* row = image->data + r * C;
    int64_t c1 = 0;
    while (c1 < C && !hit(row[c1], value)) ++c1;
    if (c1 < C) {
      list.insert(list.end(), {int32_t(r), int32_t(c1)});
      int64_t c2 = C - 1;
      while (c2 > c1 && !hit(row[c2], value)) --c2;
      if (c2 > c1) list.insert(list.end(), {int32_t(r), int32_t(c2)});
    }
    if (work.add(10.0 * C)) return MUTIL_ERR_INTERRUPT;
  }
  if (list.empty()) return MUTIL_ERR_OK;
  _s32_mat points{int32_t(list.size() / 2), 2, int32_t(list.size()), list.data()};
  _s32_mat hull{};
  if (const _mutil_errcode e = pgns32_convex_hull(&points, ctx, &hull)) return e;
  std::vector<Pixel> vertices;
  for (int32_t k = 0; k < hull.nrow; ++k)
    vertices.push_back({hull.data[2 * k], hull.data[2 * k + 1]});
  mats32_free(&hull);
  std::fill(out->data, out->data + out->nelem, T(0));
  HullOutline<T> outline(out);
  if (const _mutil_errcode e = outline.draw(vertices, work)) return e;
  for (int64_t r = 0; r < R; ++r) {
    T* row = out->data + r * C;
    int64_t first = 0, last = C - 1;
    while (first < C && !(row[first] > T(0))) ++first;
    while (last > first && !(row[last] > T(0))) --last;
    for (int64_t c = first + 1; c < last; ++c) row[c] = T(1);
    if (work.add(3.0 * C + 2)) return MUTIL_ERR_INTERRUPT;
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode guarded(const mutil_matrix<T>* image, T value, mutil_interrupt_context* ctx,
                       mutil_matrix<T>* out) {
  return memory_guarded([&] { return hull_image(image, value, ctx, out); });
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

#define NUMLIB_CONVEX_HULL(P, M, T)                                                          \
  _mutil_errcode P##_convex_hull(const M* image, T value, mutil_interrupt_context* ctx,      \
                                 M* out) {                                                   \
    return guarded(image, value, ctx, out);                                                  \
  }
NUMLIB_IMAGE_TYPES(NUMLIB_CONVEX_HULL)
#undef NUMLIB_CONVEX_HULL

_mutil_errcode imguniv_convex_hull(const _univ_mat* image, _univ_scalar value,
                                   mutil_interrupt_context* ctx, _univ_mat* out) {
  if (!image || !out) return MUTIL_ERR_NULL_POINTER;
  if (out->type != image->type || value.type != image->type) return MUTIL_ERR_ILLEGAL_TYPE;
  switch (image->type) {
    case MUTIL_UINT8: return guarded(view<uint8_t>(image), value.value.u8, ctx, view<uint8_t>(out));
    case MUTIL_UINT16:
      return guarded(view<uint16_t>(image), value.value.u16, ctx, view<uint16_t>(out));
    case MUTIL_DOUBLE: return guarded(view<double>(image), value.value.dbl, ctx, view<double>(out));
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

}  // extern "C"
