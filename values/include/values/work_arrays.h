// Scratch arrays outside the collector's memory: zero-filled blocks, counted double vectors,
// and arrays indexed from arbitrary lower bounds (p[lo] .. p[hi]) with one, two or three
// indices. All come zero-filled from the ordinary heap; a failure returns 0 (or null) and
// leaves nothing allocated.
//
// Two-dimensional arrays have two layouts. Block: r + 1 row pointers and one block of
// r * c + 1 elements, rows c apart. Segmented (for r * c + 1 past the block limit): rhi + 1
// row pointers and a separate array of chi + 1 elements for each row rlo .. rhi, both indexed
// directly. The free functions choose the layout by the same test, so they must be given the
// bounds the array was made with. Three-dimensional arrays use the block layout only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A zero-filled block of n bytes, or null.
char* TessaryAllocate(unsigned n);
void TessaryFree(char* block);

struct REALVECTOR {
  unsigned int count;
  double* data;
};

// count 0: data null and 1; otherwise data = count zeros, 1 when obtained, else 0.
int TSRYAllocate(REALVECTOR* v);
// Releases data when present; count 0, data null.
void TSRYFree(REALVECTOR* v);

namespace work_arrays {

// Zero-filled memory for `count` items of `size` bytes; null when short or when the byte
// count does not fit. Released with release().
void* zeroed(uint64_t count, size_t size);
void release(void* block);

// Elements r * c (* d) + 1 of `size` bytes: within the block limit (2^32 / size - 2, the
// limit of a 32-bit address space)? Computed without wrapping.
bool fits_block(uint64_t r, uint64_t c, uint64_t d, size_t size);

// The extent hi - lo + 1; 0 when hi < lo.
inline uint64_t extent(unsigned lo, unsigned hi) {
  return hi < lo ? 0 : uint64_t{hi} - lo + 1;
}

// base shifted so that index lo is base[1]; and back. Address arithmetic, so a shift that
// points outside the block is never formed by pointer arithmetic here.
template <class T>
T* shift_down(T* base, unsigned lo) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(base) +
                              (uintptr_t{1} - uintptr_t{lo}) * sizeof(T));
}
template <class T>
T* shift_up(T* p, unsigned lo) {
  return reinterpret_cast<T*>(reinterpret_cast<uintptr_t>(p) +
                              (uintptr_t{lo} - uintptr_t{1}) * sizeof(T));
}

template <class T>
T* make(uint64_t count) {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>,
                "work arrays hold plain numbers");
  return static_cast<T*>(zeroed(count, sizeof(T)));
}

// A zero-filled array of n items, released with its holder; null when n is 0 or memory is
// short.
template <class T>
class Scratch {
  static_assert(std::is_trivially_copyable_v<T>, "work arrays hold plain numbers");

 public:
  explicit Scratch(uint64_t n) : p_(static_cast<T*>(zeroed(n, sizeof(T)))) {}
  ~Scratch() { release(p_); }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  bool ok() const { return p_ != nullptr; }
  T* get() const { return p_; }
  T& operator[](int64_t i) const { return p_[i]; }

 private:
  T* p_;
};

}  // namespace work_arrays

// Offset vectors: p[lo] .. p[hi], all zero. 0 (p null) when hi < lo or memory is short.
template <class T>
int NRAllocate(T*& p, unsigned lo, unsigned hi) {
  p = nullptr;
  const uint64_t n = work_arrays::extent(lo, hi);
  if (n == 0) return 0;
  T* block = work_arrays::make<T>(n + 1);  // one spare element in front
  if (block == nullptr) return 0;
  p = work_arrays::shift_down(block, lo);
  return 1;
}

template <class T>
void NRFree(T*& p, unsigned lo) {
  if (p != nullptr) work_arrays::release(work_arrays::shift_up(p, lo));
  p = nullptr;
}

// Two dimensions, block layout.
template <class T>
int BlockNRAllocate(T**& p, unsigned rlo, unsigned rhi, unsigned clo, unsigned chi) {
  p = nullptr;
  const uint64_t r = work_arrays::extent(rlo, rhi);
  const uint64_t c = work_arrays::extent(clo, chi);
  if (r == 0 || c == 0 || !work_arrays::fits_block(r, c, 1, sizeof(T))) return 0;
  T** rows = work_arrays::make<T*>(r + 1);
  T* elements = rows != nullptr ? work_arrays::make<T>(r * c + 1) : nullptr;
  if (elements == nullptr) {
    work_arrays::release(rows);
    return 0;
  }
  rows = work_arrays::shift_down(rows, rlo);
  rows[rlo] = work_arrays::shift_down(elements, clo);
  for (uint64_t i = 1; i < r; ++i) rows[rlo + i] = rows[rlo + i - 1] + c;
  p = rows;
  return 1;
}

template <class T>
void BlockNRFree(T**& p, unsigned rlo, unsigned, unsigned clo, unsigned) {
  if (p != nullptr) {
    work_arrays::release(work_arrays::shift_up(p[rlo], clo));
    work_arrays::release(work_arrays::shift_up(p, rlo));
  }
  p = nullptr;
}

// Two dimensions, segmented layout.
template <class T>
int SegmentedNRAllocate(T**& p, unsigned rlo, unsigned rhi, unsigned clo, unsigned chi) {
  p = nullptr;
  if (rhi < rlo || chi < clo) return 0;
  T** rows = work_arrays::make<T*>(uint64_t{rhi} + 1);
  if (rows == nullptr) return 0;
  for (uint64_t i = rlo; i <= rhi; ++i) {
    rows[i] = work_arrays::make<T>(uint64_t{chi} + 1);
    if (rows[i] == nullptr) {
      for (uint64_t k = rlo; k < i; ++k) work_arrays::release(rows[k]);
      work_arrays::release(rows);
      return 0;
    }
  }
  p = rows;
  return 1;
}

template <class T>
void SegmentedNRFree(T**& p, unsigned rlo, unsigned rhi, unsigned, unsigned) {
  if (p != nullptr) {
    for (uint64_t i = rlo; i <= rhi; ++i) work_arrays::release(p[i]);
    work_arrays::release(p);
  }
  p = nullptr;
}

// Two dimensions: the block layout within the limit, else the segmented one.
template <class T>
int NRAllocate(T**& p, unsigned rlo, unsigned rhi, unsigned clo, unsigned chi) {
  if (work_arrays::fits_block(work_arrays::extent(rlo, rhi), work_arrays::extent(clo, chi), 1,
                              sizeof(T)))
    return BlockNRAllocate(p, rlo, rhi, clo, chi);
  return SegmentedNRAllocate(p, rlo, rhi, clo, chi);
}

template <class T>
void NRFree(T**& p, unsigned rlo, unsigned rhi, unsigned clo, unsigned chi) {
  if (work_arrays::fits_block(work_arrays::extent(rlo, rhi), work_arrays::extent(clo, chi), 1,
                              sizeof(T)))
    BlockNRFree(p, rlo, rhi, clo, chi);
  else
    SegmentedNRFree(p, rlo, rhi, clo, chi);
}

// Three dimensions, block layout: p[i][j][k] for the three bound pairs. 0 (p null) when a
// bound pair is reversed, r * c * d + 1 is past the block limit, or memory is short.
template <class T>
int NRAllocate(T***& p, unsigned rlo, unsigned rhi, unsigned clo, unsigned chi, unsigned dlo,
               unsigned dhi) {
  p = nullptr;
  const uint64_t r = work_arrays::extent(rlo, rhi);
  const uint64_t c = work_arrays::extent(clo, chi);
  const uint64_t d = work_arrays::extent(dlo, dhi);
  if (r == 0 || c == 0 || d == 0 || !work_arrays::fits_block(r, c, d, sizeof(T))) return 0;
  T*** rows = work_arrays::make<T**>(r + 1);
  T** columns = rows != nullptr ? work_arrays::make<T*>(r * c + 1) : nullptr;
  T* elements = columns != nullptr ? work_arrays::make<T>(r * c * d + 1) : nullptr;
  if (elements == nullptr) {
    work_arrays::release(columns);
    work_arrays::release(rows);
    return 0;
  }
  rows = work_arrays::shift_down(rows, rlo);
  rows[rlo] = work_arrays::shift_down(columns, clo);
  rows[rlo][clo] = work_arrays::shift_down(elements, dlo);
  for (uint64_t j = 1; j < c; ++j) rows[rlo][clo + j] = rows[rlo][clo + j - 1] + d;
  for (uint64_t i = 1; i < r; ++i) {
    rows[rlo + i] = rows[rlo + i - 1] + c;
    rows[rlo + i][clo] = rows[rlo + i - 1][clo] + c * d;
    for (uint64_t j = 1; j < c; ++j) rows[rlo + i][clo + j] = rows[rlo + i][clo + j - 1] + d;
  }
  p = rows;
  return 1;
}

template <class T>
void NRFree(T***& p, unsigned rlo, unsigned, unsigned clo, unsigned, unsigned dlo, unsigned) {
  if (p != nullptr) {
    work_arrays::release(work_arrays::shift_up(p[rlo][clo], dlo));
    work_arrays::release(work_arrays::shift_up(p[rlo], clo));
    work_arrays::release(work_arrays::shift_up(p, rlo));
  }
  p = nullptr;
}
