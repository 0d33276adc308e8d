// Copies between engine matrices and the library's matrices. Engine planes are column by
// column with stride _anr; library matrices row by row. A real plane the bridge creates is a
// traced collector plane, reclaimed with its matrix; every double written into an engine plane
// is canonicalised, so no data can forge an embedded reference.
#include <cstdlib>

#include "gcext/ts_gc.h"
#include "numlib/engine_bridge.h"
#include "numlib/matrix.h"
#include "typed.h"
#include "values/embedded.h"

using namespace numlib;

namespace {

// The element count that a plane of the matrix must hold; 0 when the layout is inconsistent.
bool layout_ok(const sMatrix* e) {
  const int64_t rows = e->data.dims[0], cols = e->data.dims[1], stride = e->_anr;
  if (rows <= 0 || cols <= 0 || stride < rows) return false;
  return (cols - 1) * stride + rows <= int64_t{e->data.allocSize / 8};
}

bool holds_references(const sMatrix* e) {
  if (!e->data.rvp) return false;
  const int64_t rows = e->data.dims[0], cols = e->data.dims[1];
  for (int64_t j = 0; j < cols; ++j)
    for (int64_t i = 0; i < rows; ++i)
      if (is_embedded(e->data.rvp[i + j * e->_anr])) return true;
  return false;
}

// Checks of every copy: shape against the engine matrix, a layout that holds it, no nesting.
_mutil_errcode check_engine(const sMatrix* e, int32_t rows, int32_t cols) {
  if (e->data.dims[0] != rows || e->data.dims[1] != cols) return MUTIL_ERR_ILLEGAL_SIZE;
  if (!layout_ok(e)) return MUTIL_ERR_ILLEGAL_SIZE;
  if (holds_references(e)) return MUTIL_ERR_ILLEGAL_TYPE;
  return MUTIL_ERR_OK;
}

// A real or imaginary part; a tagged null reference reads as 0.
double element(const double* plane, const sMatrix* e, int64_t i, int64_t j) {
  return plane ? plain_number(plane[i + j * e->_anr]) : 0.0;
}

// Writes a real part; an absent plane is created at the first value that is not 0 (or NaN).
bool put_real(sMatrix* e, int64_t i, int64_t j, double v) {
  if (!e->data.rvp) {
    if (!(v < 0 || v > 0)) return true;
    e->data.rvp = ts_malloc_plane(e->data.allocSize / 8);
    if (!e->data.rvp) return false;
  }
  e->data.rvp[i + j * e->_anr] = canonical_outside_double(v);
  return true;
}

template <class T>
double as_double(const void* data, int64_t k) {
  return static_cast<double>(static_cast<const T*>(data)[k]);
}

// The element k of a real matrix as a double; false for types without one.
bool real_reader(int32_t type, double (**read)(const void*, int64_t)) {
  switch (type) {
    case MUTIL_UINT8: *read = as_double<uint8_t>; return true;
    case MUTIL_UINT16: *read = as_double<uint16_t>; return true;
    case MUTIL_SINT16: *read = as_double<int16_t>; return true;
    case MUTIL_UINT32: *read = as_double<uint32_t>; return true;
    case MUTIL_SINT32: *read = as_double<int32_t>; return true;
    case MUTIL_FLOAT: *read = as_double<float>; return true;
    case MUTIL_DOUBLE: *read = as_double<double>; return true;
    default: return false;
  }
}

double** column_pointers(const sMatrix* e, double* plane) {
  if (!e) return nullptr;
  const int32_t cols = e->data.dims[1];
  auto** out = static_cast<double**>(std::calloc(cols > 0 ? cols : 1, sizeof(double*)));
  if (!out || !plane) return out;
  for (int32_t j = 0; j < cols; ++j) out[j] = plane + int64_t{j} * e->_anr;
  return out;
}

}  // namespace

_mutil_errcode matuniv_assign_from_tessary(const sMatrix* e, _univ_mat* dst) {
  if (!e || !dst) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode err = matuniv_validate(dst)) return err;
  if (const _mutil_errcode err = check_engine(e, dst->nrow, dst->ncol)) return err;
  const int64_t rows = dst->nrow, cols = dst->ncol;
  if (dst->type == MUTIL_DOUBLE) {
    if (e->data.ivp) return MUTIL_ERR_ILLEGAL_TYPE;
    auto* d = static_cast<double*>(dst->data);
    for (int64_t i = 0; i < rows; ++i)
      for (int64_t j = 0; j < cols; ++j) d[i * cols + j] = element(e->data.rvp, e, i, j);
    return MUTIL_ERR_OK;
  }
  if (dst->type == MUTIL_DCOMPLEX) {
    auto* d = static_cast<dcomplex*>(dst->data);
    for (int64_t i = 0; i < rows; ++i)
      for (int64_t j = 0; j < cols; ++j)
        d[i * cols + j] = {element(e->data.rvp, e, i, j), element(e->data.ivp, e, i, j)};
    return MUTIL_ERR_OK;
  }
  return MUTIL_ERR_ILLEGAL_TYPE;
}

_mutil_errcode matuniv_assign_to_tessary(const _univ_mat* src, sMatrix* e) {
  if (!src || !e) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode err = matuniv_validate(src)) return err;
  if (const _mutil_errcode err = check_engine(e, src->nrow, src->ncol)) return err;
  const int64_t rows = src->nrow, cols = src->ncol;
  if (src->type == MUTIL_DCOMPLEX) {
    if (!e->data.rvp || !e->data.ivp) return MUTIL_ERR_ILLEGAL_TYPE;
    const auto* s = static_cast<const dcomplex*>(src->data);
    for (int64_t i = 0; i < rows; ++i)
      for (int64_t j = 0; j < cols; ++j) {
        e->data.rvp[i + j * e->_anr] = canonical_outside_double(s[i * cols + j].re);
        e->data.ivp[i + j * e->_anr] = canonical_outside_double(s[i * cols + j].im);
      }
    return MUTIL_ERR_OK;
  }
  double (*read)(const void*, int64_t) = nullptr;
  if (!real_reader(src->type, &read)) return MUTIL_ERR_ILLEGAL_TYPE;
  for (int64_t i = 0; i < rows; ++i)
    for (int64_t j = 0; j < cols; ++j)
      if (!put_real(e, i, j, read(src->data, i * cols + j))) return MUTIL_ERR_MEM_ALLOC;
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_assign_from_tessary_color(const sMatrix* e, _mat_set* dst) {
  if (!e || !dst) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode err = matset_verify_allsame(dst)) return err;
  if (dst->nmat != 3) return MUTIL_ERR_ILLEGAL_SIZE;
  const _univ_mat& m0 = dst->mats[0];
  if (const _mutil_errcode err = check_engine(e, m0.nrow, static_cast<int32_t>(3 * int64_t{m0.ncol})))
    return err;
  if (m0.type != MUTIL_DOUBLE) return MUTIL_ERR_ILLEGAL_TYPE;
  for (int p = 0; p < 3; ++p)
    if (const _mutil_errcode err = matuniv_validate(&dst->mats[p])) return err;
  const int64_t rows = m0.nrow, cols = m0.ncol;
  for (int p = 0; p < 3; ++p) {
    auto* d = static_cast<double*>(dst->mats[p].data);
    for (int64_t i = 0; i < rows; ++i)
      for (int64_t j = 0; j < cols; ++j) d[i * cols + j] = element(e->data.rvp, e, i, p * cols + j);
  }
  return MUTIL_ERR_OK;
}

_mutil_errcode matset_assign_to_tessary_color(const _mat_set* src, sMatrix* e) {
  if (!src || !e) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode err = matset_verify_allsame(src)) return err;
  if (src->nmat != 3 && src->nmat != 1) return MUTIL_ERR_ILLEGAL_SIZE;
  const _univ_mat& m0 = src->mats[0];
  if (const _mutil_errcode err = check_engine(e, m0.nrow, static_cast<int32_t>(3 * int64_t{m0.ncol})))
    return err;
  const int32_t t = m0.type;
  if (t != MUTIL_UINT8 && t != MUTIL_UINT16 && t != MUTIL_UINT32 && t != MUTIL_DOUBLE)
    return MUTIL_ERR_ILLEGAL_TYPE;
  for (int32_t p = 0; p < src->nmat; ++p)
    if (const _mutil_errcode err = matuniv_validate(&src->mats[p])) return err;
  double (*read)(const void*, int64_t) = nullptr;
  real_reader(t, &read);
  const int64_t rows = m0.nrow, cols = m0.ncol;
  for (int64_t i = 0; i < rows; ++i)
    for (int64_t j = 0; j < cols; ++j)
      for (int p = 0; p < 3; ++p) {
        const _univ_mat& m = src->mats[src->nmat == 1 ? 0 : p];
        if (!put_real(e, i, p * cols + j, read(m.data, i * cols + j))) return MUTIL_ERR_MEM_ALLOC;
      }
  return MUTIL_ERR_OK;
}

double** allocRealColArr(const sMatrix* e) { return column_pointers(e, e ? e->data.rvp : nullptr); }
double** allocImagColArr(const sMatrix* e) { return column_pointers(e, e ? e->data.ivp : nullptr); }

extern "C" {

const char* const tsd_std_error_messages[58] = {
    "file not found", "file i/o error", "can't understand data file",
    "unrecognized image format", "error writing file", "interrupted", "illegal context",
    "error in constant", "Unknown error", "wrong number of arguments", "too few arguments",
    "too many arguments", "non-scalar value", "must be real", "must be imaginary",
    "must be integer", "must be vector", "must be real vector", "must be array",
    "may not be nested", "must be real array", "must be range", "must be function",
    "must be string", "Must be list", "XfnMustBeScalarOrArray", "XfnMustBeScalarOrVector",
    "XfnMustBeScalarOrRealVector", "XfnMustBeStringOrVector", "XfnMustBeStringScalarOrVector",
    "must be nonzero", "must be positive", "must be positive integer", "must be odd integer",
    "must be even integer", "must be nonnegative", "invalid probability value",
    "must be increasing", "array size mismatch", "unequal vector dimensions", "must be square",
    "not a packed image matrix", "empty matrix", "Must be a multidimensional array",
    "wrong size vector", "invalid dimension", "out of memory", "matrix too big", "overflow",
    "floating point error", "stack overflow", "not converging", "too many iterations",
    "unexpected return value", "singularity", "integer too small", "integer too large",
    "significance lost",
};

_std_errormsg mutil_err_translate(_mutil_errcode code) {
  switch (code) {
    case MUTIL_ERR_MEM_ALLOC: return 46;
    case MUTIL_ERR_ILLEGAL_SIZE: return 45;
    case MUTIL_ERR_DIVIDE_BY_ZERO: return 49;
    case MUTIL_ERR_IO: return 1;
    case MUTIL_ERR_OVERFLOW: return 48;
    case MUTIL_ERR_INTERRUPT: return 5;
    default: return 53;
  }
}

int32_t DllRegisterServer(void) { return 0; }
int32_t DllUnregisterServer(void) { return 0; }

}  // extern "C"
