// What the typed routines share: element traits, record views, validation, the work counter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "numlib/prefixes.h"
#include "numlib/types.h"
#include "numlib/utilities.h"

namespace numlib {

// The element type of each code that has records; Tag<T> carries it through a dispatch.
template <class T>
struct Tag {
  using type = T;
};

// Bytes of one element of the code; 0 for codes without records.
int element_size(int32_t type);

// Views a record under another element type of the same layout.
template <class T, class M>
mutil_matrix<T>* view(M* m) {
  return reinterpret_cast<mutil_matrix<T>*>(m);
}
template <class T, class M>
const mutil_matrix<T>* view(const M* m) {
  return reinterpret_cast<const mutil_matrix<T>*>(m);
}

// f(), or MUTIL_ERR_MEM_ALLOC when it runs out of memory: the C entries throw nothing.
template <class F>
_mutil_errcode memory_guarded(F&& f) {
  try {
    return f();
  } catch (const std::bad_alloc&) {
    return MUTIL_ERR_MEM_ALLOC;
  }
}

// Typed validation: null 2; rows, columns not above 0: 4; no storage: 2; count mismatch: 4.
template <class M>
_mutil_errcode validate(const M* m) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  if (m->nrow <= 0 || m->ncol <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!m->data) return MUTIL_ERR_NULL_POINTER;
  if (static_cast<int64_t>(m->nelem) != static_cast<int64_t>(m->nrow) * m->ncol)
    return MUTIL_ERR_ILLEGAL_SIZE;
  return MUTIL_ERR_OK;
}

// validate() of each record in turn: the first failure, or MUTIL_ERR_OK.
template <class... M>
_mutil_errcode validate_all(const M*... m) {
  _mutil_errcode e = MUTIL_ERR_OK;
  (void)(... && ((e = validate(m)) == MUTIL_ERR_OK));
  return e;
}

// The universal form's check of records that must hold doubles: a null one 2, another type 5.
template <class... U>
_mutil_errcode require_doubles(const U*... m) {
  if ((... || !m)) return MUTIL_ERR_NULL_POINTER;
  if ((... || (m->type != MUTIL_DOUBLE))) return MUTIL_ERR_ILLEGAL_TYPE;
  return MUTIL_ERR_OK;
}

template <class A, class B>
bool same_shape(const A* a, const B* b) {
  return a->nrow == b->nrow && a->ncol == b->ncol;
}

// A routine's work count and next-check mark; add() polls when the count passes the mark.
class Work {
 public:
  explicit Work(mutil_interrupt_context* ctx, double start = 0) : ctx_(ctx), count_(start) {}
  // True when the caller asked to stop.
  bool add(double units) {
    count(units);
    return poll();
  }
  void count(double units) { count_ += units; }
  bool poll() { return count_ > mark_ && mutil_interrupt(count_, &mark_, ctx_) != 0; }
  // Polls with a fixed figure in place of the running count (routines whose work figure does
  // not accumulate).
  bool poll_with(double figure) {
    return figure > mark_ && mutil_interrupt(figure, &mark_, ctx_) != 0;
  }

 private:
  mutil_interrupt_context* ctx_;
  double count_;
  double mark_ = 0;
};

// The code of an element type.
template <class T> constexpr int32_t code_of();
template <> constexpr int32_t code_of<uint8_t>() { return MUTIL_UINT8; }
template <> constexpr int32_t code_of<uint16_t>() { return MUTIL_UINT16; }
template <> constexpr int32_t code_of<int16_t>() { return MUTIL_SINT16; }
template <> constexpr int32_t code_of<uint32_t>() { return MUTIL_UINT32; }
template <> constexpr int32_t code_of<int32_t>() { return MUTIL_SINT32; }
template <> constexpr int32_t code_of<float>() { return MUTIL_FLOAT; }
template <> constexpr int32_t code_of<double>() { return MUTIL_DOUBLE; }
template <> constexpr int32_t code_of<dcomplex>() { return MUTIL_DCOMPLEX; }

// A case of a switch on an element-type code, for the type lists of numlib/prefixes.h: returns
// the local run(Tag<T>{}).
#define NUMLIB_RUN_CASE(P, M, T) \
  case code_of<T>(): return run(Tag<T>{});

// The universal form NAME of a routine over doubles, CALL(in, ctx, out): both records must hold
// doubles.
#define NUMLIB_ON_DOUBLES(NAME, CALL)                                                      \
  _mutil_errcode NAME(const _univ_mat* in, mutil_interrupt_context* ctx, _univ_mat* out) { \
    if (const _mutil_errcode e = require_doubles(in, out)) return e;                       \
    return CALL(view<double>(in), ctx, view<double>(out));                                 \
  }
// The same with one more argument after the input, of type S: NAME(in, s, ctx, out).
#define NUMLIB_ON_DOUBLES_WITH(NAME, S, CALL)                                                   \
  _mutil_errcode NAME(const _univ_mat* in, S s, mutil_interrupt_context* ctx, _univ_mat* out) { \
    if (const _mutil_errcode e = require_doubles(in, out)) return e;                            \
    return CALL(view<double>(in), s, ctx, view<double>(out));                                   \
  }
// The same for two inputs: NAME(a, b, ctx, out).
#define NUMLIB_ON_DOUBLES_2(NAME, CALL)                                                      \
  _mutil_errcode NAME(const _univ_mat* a, const _univ_mat* b, mutil_interrupt_context* ctx, \
                      _univ_mat* out) {                                                     \
    if (const _mutil_errcode e = require_doubles(a, b, out)) return e;                      \
    return CALL(view<double>(a), view<double>(b), ctx, view<double>(out));                  \
  }

// Calls run(Tag<T>{}) for the element type of the code; 5 for codes without records.
template <class F>
_mutil_errcode dispatch_all(int32_t type, F&& run) {
  switch (type) {
    NUMLIB_ALL_TYPES(NUMLIB_RUN_CASE)
    default: return MUTIL_ERR_ILLEGAL_TYPE;
  }
}

// The same for the real types 0 and 2 to 7 (complex answers 5).
template <class F>
_mutil_errcode dispatch_real(int32_t type, F&& f) {
  if (type == MUTIL_DCOMPLEX) return MUTIL_ERR_ILLEGAL_TYPE;
  return dispatch_all(type, [&](auto tag) -> _mutil_errcode {
    if constexpr (std::is_same_v<typename decltype(tag)::type, dcomplex>) {
      return MUTIL_ERR_ILLEGAL_TYPE;
    } else {
      return f(tag);
    }
  });
}

// Exported entries that hand their arguments to a routine: P_NAME(in, ctx, out),
// P_NAME(a, b, ctx, out), P_NAME(in, s, ctx, out) with s of type S, and
// P_NAME(in, row, col, ctx, out).
#define NUMLIB_ENTRY_1(P, NAME, M, CALL)                                         \
  _mutil_errcode P##_##NAME(const M* in, mutil_interrupt_context* ctx, M* out) { \
    return CALL(in, ctx, out);                                                   \
  }
#define NUMLIB_ENTRY_2(P, NAME, M, CALL)                                                     \
  _mutil_errcode P##_##NAME(const M* a, const M* b, mutil_interrupt_context* ctx, M* out) { \
    return CALL(a, b, ctx, out);                                                             \
  }
#define NUMLIB_ENTRY_WITH(P, NAME, M, S, CALL)                                         \
  _mutil_errcode P##_##NAME(const M* in, S s, mutil_interrupt_context* ctx, M* out) { \
    return CALL(in, s, ctx, out);                                                      \
  }
#define NUMLIB_ENTRY_AT(P, NAME, M, CALL)                                                 \
  _mutil_errcode P##_##NAME(const M* in, int32_t row, int32_t col,                        \
                            mutil_interrupt_context* ctx, M* out) {                       \
    return CALL(in, row, col, ctx, out);                                                  \
  }

// A routine over doubles exported in both forms, P##dbl_NAME and the universal P##univ_NAME:
// (in, ctx, out), (in, s, ctx, out) with s of type S, and (a, b, ctx, out).
#define NUMLIB_DOUBLE_ENTRY_1(P, NAME, CALL)   \
  NUMLIB_ENTRY_1(P##dbl, NAME, _dbl_mat, CALL) \
  NUMLIB_ON_DOUBLES(P##univ_##NAME, CALL)
#define NUMLIB_DOUBLE_ENTRY_WITH(P, NAME, S, CALL)   \
  NUMLIB_ENTRY_WITH(P##dbl, NAME, _dbl_mat, S, CALL) \
  NUMLIB_ON_DOUBLES_WITH(P##univ_##NAME, S, CALL)
#define NUMLIB_DOUBLE_ENTRY_2(P, NAME, CALL)   \
  NUMLIB_ENTRY_2(P##dbl, NAME, _dbl_mat, CALL) \
  NUMLIB_ON_DOUBLES_2(P##univ_##NAME, CALL)

// The value of a scalar read as its element type T.
template <class T>
T scalar_as(const _univ_scalar& s) {
  if constexpr (std::is_same_v<T, uint8_t>) return s.value.u8;
  else if constexpr (std::is_same_v<T, uint16_t>) return s.value.u16;
  else if constexpr (std::is_same_v<T, int16_t>) return s.value.s16;
  else if constexpr (std::is_same_v<T, uint32_t>) return s.value.u32;
  else if constexpr (std::is_same_v<T, int32_t>) return s.value.s32;
  else if constexpr (std::is_same_v<T, float>) return s.value.flt;
  else if constexpr (std::is_same_v<T, double>) return s.value.dbl;
  else return s.value.cpx;
}
template <class T>
void scalar_set(_univ_scalar& s, T v) {
  if constexpr (std::is_same_v<T, uint8_t>) s.value.u8 = v;
  else if constexpr (std::is_same_v<T, uint16_t>) s.value.u16 = v;
  else if constexpr (std::is_same_v<T, int16_t>) s.value.s16 = v;
  else if constexpr (std::is_same_v<T, uint32_t>) s.value.u32 = v;
  else if constexpr (std::is_same_v<T, int32_t>) s.value.s32 = v;
  else if constexpr (std::is_same_v<T, float>) s.value.flt = v;
  else if constexpr (std::is_same_v<T, double>) s.value.dbl = v;
  else s.value.cpx = v;
}

// The value of a real scalar of any element type.
inline double real_scalar_value(const _univ_scalar& s) {
  switch (s.type) {
    case MUTIL_UINT8: return s.value.u8;
    case MUTIL_SINT8: return s.value.s8;
    case MUTIL_UINT16: return s.value.u16;
    case MUTIL_SINT16: return s.value.s16;
    case MUTIL_UINT32: return s.value.u32;
    case MUTIL_SINT32: return s.value.s32;
    case MUTIL_DOUBLE: return s.value.dbl;
    default: return s.value.flt;
  }
}

// Whether v lies in the range of an integer element type (the signed ranges symmetric);
// every value fits the other types.
inline bool fits_element_type(double v, int32_t type) {
  static constexpr double LOW[] = {0, -127, 0, -32767, 0, -2147483647};
  static constexpr double HIGH[] = {255, 127, 65535, 32767, 4294967295.0, 2147483647};
  if (type < MUTIL_UINT8 || type > MUTIL_SINT32) return true;
  return v >= LOW[type] && v <= HIGH[type];
}

// Typed allocation: the storage of rows x cols elements, refused (4) beyond 2^31 - 1 bytes.
// Bytes of rows x cols elements, computed in 64 bits; 0 when beyond 2^31 - 1.
inline int32_t storage_bytes(int32_t rows, int32_t cols, int size) {
  const int64_t bytes = int64_t{rows} * cols * size;
  return bytes > INT32_MAX ? 0 : static_cast<int32_t>(bytes);
}

template <class T>
_mutil_errcode typed_malloc(mutil_matrix<T>* m, int32_t rows, int32_t cols) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  if (rows <= 0 || cols <= 0) return MUTIL_ERR_ILLEGAL_SIZE;
  const int32_t bytes = storage_bytes(rows, cols, sizeof(T));
  if (bytes == 0) return MUTIL_ERR_ILLEGAL_SIZE;
  m->nrow = rows;
  m->ncol = cols;
  m->nelem = rows * cols;
  void* block = nullptr;
  const _mutil_errcode err = mutil_malloc(bytes, &block);
  m->data = static_cast<T*>(block);
  return err;
}

template <class T>
_mutil_errcode typed_free(mutil_matrix<T>* m) {
  if (!m || !m->data) return MUTIL_ERR_OK;
  mutil_free(m->data, 0);
  m->data = nullptr;
  return MUTIL_ERR_OK;
}

// A universal matrix owned for the length of a scope (temporaries of conversions).
class TempMatrix {
 public:
  TempMatrix() = default;
  TempMatrix(const TempMatrix&) = delete;
  TempMatrix& operator=(const TempMatrix&) = delete;
  ~TempMatrix();
  _univ_mat m{};
  bool owned = false;
};

// Operand conversion of the binary routines: wraps an input of the output's type, refuses a
// floating or complex input for an integer output (5), else converts into a temporary (clip 0).
_mutil_errcode convert_operand(const _univ_mat* in, int32_t type, mutil_interrupt_context* ctx,
                               TempMatrix& out);

}  // namespace numlib
