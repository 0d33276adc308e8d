// READBIN and WRITEBIN: headerless binary files of one element type in either byte order,
// converted through the numeric library.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

#include "fileexchange/fileexchange.h"
#include "numlib/cast.h"
#include "numlib/engine_bridge.h"
#include "numlib/matrix.h"
#include "numlib/matrix_io.h"
#include "platform/atomic_file.h"
#include "values/embedded.h"
#include "wrapped_entry.h"

namespace fileexchange {

namespace {

struct ElementType {
  const char* name;
  _mutil_data_type code;
  int bytes;
};
constexpr ElementType kTypes[] = {
    {"byte", MUTIL_UINT8, 1},   {"sint8", MUTIL_SINT8, 1},  {"uint16", MUTIL_UINT16, 2},
    {"int16", MUTIL_SINT16, 2}, {"uint32", MUTIL_UINT32, 4}, {"int32", MUTIL_SINT32, 4},
    {"float", MUTIL_FLOAT, 4},  {"double", MUTIL_DOUBLE, 8},
};

const ElementType* element_type(const std::string& name) {
  for (const ElementType& t : kTypes)
    if (name == t.name) return &t;
  return nullptr;
}

bool is_callable(const sAnyval* v) { return v && (v->type == Fun || v->type == Lam || v->type == Rng); }

[[noreturn]] void fail(XfnCallContext* ctx, const char* text, int argno) {
  throw reinterpret_cast<aError*>(error_value(ctx, text, argno));
}

const char* library_text(_mutil_errcode code) { return tsd_std_error_messages[mutil_err_translate(code)]; }

// A non-negative whole number argument; `positive` asks for one above 0.
int32_t whole_number(XfnCallContext* ctx, const sAnyval* v, bool positive, const char* text, int argno) {
  const scalar_val z = scalar_of(v);
  if (z.ip != 0 || z.rp != std::floor(z.rp) || z.rp < 0 || (positive && z.rp == 0) || std::isnan(z.rp))
    fail(ctx, text, argno);
  if (z.rp > INT32_MAX) fail(ctx, "integer too large", argno);
  return static_cast<int32_t>(z.rp);
}

// Frees a library matrix on every way out.
struct LibraryMatrix {
  _univ_mat m{};
  bool allocated = false;
  _mutil_errcode allocate(int32_t rows, int32_t cols, _mutil_data_type type) {
    const _mutil_errcode e = matuniv_malloc(&m, rows, cols, type);
    allocated = e == MUTIL_ERR_OK;
    return e;
  }
  ~LibraryMatrix() {
    if (allocated) matuniv_free(&m);
  }
};

struct FileHolder {
  FILE* f = nullptr;
  ~FileHolder() {
    if (f) std::fclose(f);
  }
};

Anyval* read_binary(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count < 3) throw "too few arguments";
  if (count > 7) throw "too many arguments";
  Anyval* cwd = args[count - 1];
  const int given = count - 1;
  Anyval* file = args[0];
  Anyval* type = args[1];
  Anyval* order = given > 2 ? args[2] : number_value(ctx, 0);
  Anyval* columns = given > 3 ? args[3] : number_value(ctx, 1);
  Anyval* skip = given > 4 ? args[4] : number_value(ctx, 0);
  Anyval* rows = given > 5 ? args[5] : number_value(ctx, 0);
  const struct {
    Anyval* v;
    int argno;
  } in_order[] = {{file, 1}, {rows, 2}, {columns, 3}, {type, 4}, {order, 5}, {skip, 6}};
  for (const auto& a : in_order)
    if (is_callable(a.v)) fail(ctx, "illegal context", a.argno);
  if (!is_string(file)) fail(ctx, "must be string", 1);
  if (!is_scalar(rows)) fail(ctx, "non-scalar value", 2);
  if (!is_scalar(columns)) fail(ctx, "non-scalar value", 3);
  if (!is_string(type)) fail(ctx, "must be string", 4);
  const ElementType* t = element_type(text_of(type));
  if (!t) fail(ctx, "bad bits per pixel value", 4);
  if (!is_scalar(order)) fail(ctx, "non-scalar value", 5);
  if (!is_scalar(skip)) fail(ctx, "non-scalar value", 6);
  int32_t nrows = whole_number(ctx, rows, false, "must be positive integer", 2);
  const int32_t ncols = whole_number(ctx, columns, true, "must be positive integer", 3);
  const int32_t nskip = whole_number(ctx, skip, false, "must be nonnegative integer", 6);
  const uint8_t big_endian = scalar_of(order).rp != 0 ? 1 : 0;

  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::READ);
  FileHolder in;
  in.f = std::fopen(where.local_path().c_str(), "rb");
  struct stat info {};
  if (!in.f || ::fstat(::fileno(in.f), &info) != 0 || !S_ISREG(info.st_mode)) fail(ctx, "file not found", 1);
  const int64_t size = info.st_size;
  if (nrows == 0) nrows = static_cast<int32_t>(std::min<int64_t>(size / t->bytes / ncols, INT32_MAX));
  // The whole request must lie in the file and the result must fit a matrix value.
  const int64_t elements = int64_t{nrows} * ncols;
  if (elements > INT32_MAX / 8) fail(ctx, "invalid dimension", 0);
  if (nskip + elements * t->bytes > size) fail(ctx, library_text(MUTIL_ERR_IO), 0);

  LibraryMatrix m;
  _mutil_errcode e = m.allocate(nrows, ncols, t->code);
  if (e == MUTIL_ERR_OK) e = matuniv_read_raw(in.f, nskip, big_endian, ctx, &m.m);
  if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 0);
  aMatrix* result = aMatrix::mk(ctx->gc, nrows, ncols, nullptr, nullptr);
  e = matuniv_assign_to_tessary(&m.m, result);
  if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 1);
  if (t->code == MUTIL_FLOAT || t->code == MUTIL_DOUBLE)
    for (int64_t k = 0; k < int64_t{result->_anr} * ncols; ++k)
      result->data.rvp[k] = canonical_outside_double(result->data.rvp[k]);
  return reinterpret_cast<Anyval*>(result);
}

Anyval* write_binary(XfnCallContext* ctx, Anyval* file, Anyval* type, Anyval* order, Anyval* value, Anyval* cwd) {
  const struct {
    Anyval* v;
    int argno;
  } in_order[] = {{value, 1}, {file, 2}, {type, 3}, {order, 4}};
  for (const auto& a : in_order)
    if (is_callable(a.v)) fail(ctx, "illegal context", a.argno);
  if (!is_matrix(value)) fail(ctx, "must be array", 1);
  if (!is_string(file)) fail(ctx, "must be string", 2);
  if (!is_string(type)) fail(ctx, "non-scalar value", 3);
  const ElementType* t = element_type(text_of(type));
  if (!t) fail(ctx, "bad bits per pixel value", 4);
  if (!is_scalar(order)) fail(ctx, "non-scalar value", 4);
  auto* m = reinterpret_cast<aMatrix*>(value);
  if (m->data.ivp) fail(ctx, "must be real array", 1);
  if (m->_flags & MATRIX_HAS_EMBEDDED) fail(ctx, "may not be nested", 1);
  const uint8_t big_endian = scalar_of(order).rp != 0 ? 1 : 0;

  LibraryMatrix doubles, typed;
  _mutil_errcode e = doubles.allocate(m->rows(), m->cols(), MUTIL_DOUBLE);
  if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 0);
  e = matuniv_assign_from_tessary(m, &doubles.m);
  if (e == MUTIL_ERR_OK) e = typed.allocate(m->rows(), m->cols(), t->code);
  if (e == MUTIL_ERR_OK) e = matuniv_cast(&doubles.m, 1, ctx, &typed.m);
  if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 1);

  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::WRITE);
  ts::AtomicFile out(where.local_path());
  FILE* stream = out.open();
  if (!stream) {
    where.forget_remote();
    fail(ctx, "error writing file", 1);
  }
  e = matuniv_write_raw(stream, &typed.m, big_endian, ctx);
  if (e == MUTIL_ERR_OK && !out.commit()) e = MUTIL_ERR_IO;
  if (e != MUTIL_ERR_OK) {
    where.forget_remote();
    fail(ctx, library_text(e), 0);
  }
  where.finish();
  return number_value(ctx, 0);
}

}  // namespace

Anyval* READBIN_entry(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_file_entry(ctx, 0, [&] { return read_binary(ctx, count, args); });
}

Anyval* WRITEBIN_entry(XfnCallContext* ctx, Anyval* file, Anyval* type, Anyval* order, Anyval* value,
                       Anyval* cwd) {
  return guarded_file_entry(ctx, 0, [&] { return write_binary(ctx, file, type, order, value, cwd); });
}

}  // namespace fileexchange
