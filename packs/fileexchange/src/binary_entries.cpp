// READBIN and WRITEBIN: headerless binary files of one element type in either byte order,
// converted through the numeric library.
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "fileexchange/fileexchange.h"
#include "gcext/ts_gc.h"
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

// A failure about the file, naming it as the program tried it.
[[noreturn]] void fail_at_file(XfnCallContext* ctx, const char* text, int argno, const DataFileLocator& where) {
  throw reinterpret_cast<aError*>(datafiles::file_error(ctx, text, argno, where));
}

struct NumberedArgument {
  Anyval* value;
  int argno;
};

// "illegal context" for the first function value among the arguments, in the order given.
void refuse_callables(XfnCallContext* ctx, std::initializer_list<NumberedArgument> in_order) {
  for (const NumberedArgument& a : in_order)
    if (is_callable(a.value)) fail(ctx, "illegal context", a.argno);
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

// Rows read at a time when the file's row order must be turned into the plane's column order.
constexpr int64_t kBlockBytes = int64_t{1} << 20;

// The plane of a result being read (rows x cols, column by column), released at once when the
// read fails. Its matrix record is made only when it is full: a collection that the record
// may start then reads numbers, not fresh pages.
struct ResultPlane {
  double* data;
  int32_t rows, cols;
  ResultPlane(ItsAllocator* gc, int32_t r, int32_t c) : data(aMatrix::mkDbl(gc, r * c)), rows(r), cols(c) {}
  aMatrix* keep(ItsAllocator* gc) {
    aMatrix* m = aMatrix::mk(gc, rows, cols, data, nullptr);
    data = nullptr;
    return m;
  }
  ~ResultPlane() { ts_release_block(data); }
  ResultPlane(const ResultPlane&) = delete;
  ResultPlane& operator=(const ResultPlane&) = delete;
};

template <class T>
double element_at(const unsigned char* bytes, int64_t k) {
  T x;
  std::memcpy(&x, bytes + k * int64_t{sizeof(T)}, sizeof(T));
  return canonical_outside_double(static_cast<double>(x));
}

// Calls f(element_at<T>) for the library's element type.
template <class F>
void with_element_reader(_mutil_data_type code, F&& f) {
  switch (code) {
    case MUTIL_UINT8: return f(element_at<uint8_t>);
    case MUTIL_UINT16: return f(element_at<uint16_t>);
    case MUTIL_SINT16: return f(element_at<int16_t>);
    case MUTIL_UINT32: return f(element_at<uint32_t>);
    case MUTIL_SINT32: return f(element_at<int32_t>);
    case MUTIL_FLOAT: return f(element_at<float>);
    default: return f(element_at<double>);
  }
}

// canonical_outside_double over a block, on the bits: the compiler turns it into vector code.
void make_canonical(double* values, int32_t count) {
  constexpr uint64_t MAGNITUDE = ~(uint64_t{1} << 63), INFINITY_BITS = uint64_t{0x7ff} << 52;
  const uint64_t quiet_nan = std::bit_cast<uint64_t>(std::numeric_limits<double>::quiet_NaN());
  for (int32_t k = 0; k < count; ++k) {
    uint64_t bits;
    std::memcpy(&bits, values + k, sizeof bits);
    bits = (bits & MAGNITUDE) > INFINITY_BITS ? quiet_nan : bits;
    std::memcpy(values + k, &bits, sizeof bits);
  }
}

// Doubles of a single row or column: the file's order is the plane's, so they are read into
// the plane itself, a block at a time, each block made canonical while it is in the cache.
void read_straight(XfnCallContext* ctx, FILE* f, int32_t skip, uint8_t big_endian,
                   const ResultPlane& result) {
  const int64_t total = int64_t{result.rows} * result.cols, block = kBlockBytes / 8;
  for (int64_t first = 0; first < total; first += block) {
    const auto count = static_cast<int32_t>(std::min(block, total - first));
    double* plane = result.data + first;
    _univ_mat view{count, 1, count, plane, MUTIL_DOUBLE};
    const _mutil_errcode e = matuniv_read_raw(f, first == 0 ? skip : 0, big_endian, ctx, &view);
    if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 0);
    make_canonical(plane, count);
  }
}

// Rows in blocks through a small library matrix, each block turned into the plane's columns.
void read_by_blocks(XfnCallContext* ctx, FILE* f, int32_t skip, uint8_t big_endian,
                    const ElementType& t, _univ_mat& block, const ResultPlane& result) {
  const int32_t rows = result.rows, cols = result.cols, full = block.nrow;
  const int64_t stride = rows;
  double* plane = result.data;
  for (int32_t first = 0; first < rows; first += full) {
    block.nrow = std::min(full, rows - first);
    block.nelem = block.nrow * cols;
    const _mutil_errcode e = matuniv_read_raw(f, first == 0 ? skip : 0, big_endian, ctx, &block);
    if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 0);
    const auto* bytes = static_cast<const unsigned char*>(block.data);
    with_element_reader(t.code, [&](auto read) {
      for (int64_t i = 0; i < block.nrow; ++i)
        for (int64_t j = 0; j < cols; ++j)
          plane[first + i + j * stride] = read(bytes, i * cols + j);
    });
  }
  block.nrow = full;
  block.nelem = full * cols;
}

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
  refuse_callables(ctx, {{file, 1}, {rows, 2}, {columns, 3}, {type, 4}, {order, 5}, {skip, 6}});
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

  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::READ, datafiles::interruption_of(ctx));
  FileHolder in;
  in.f = std::fopen(where.local_path().c_str(), "rb");
  struct stat info {};
  if (!in.f || ::fstat(::fileno(in.f), &info) != 0 || !S_ISREG(info.st_mode)) fail_at_file(ctx, "file not found", 1, where);
  const int64_t size = info.st_size;
  if (nrows == 0) nrows = static_cast<int32_t>(std::min<int64_t>(size / t->bytes / ncols, INT32_MAX));
  // The whole request must lie in the file and the result must fit a matrix value.
  const int64_t elements = int64_t{nrows} * ncols;
  if (elements > INT32_MAX / 8) fail(ctx, "invalid dimension", 0);
  if (nskip + elements * t->bytes > size) fail(ctx, library_text(MUTIL_ERR_IO), 0);

  // The library matrix that reads a block of rows; it also vets the element type and shape.
  const bool straight = t->code == MUTIL_DOUBLE && (nrows == 1 || ncols == 1);
  const int64_t wanted = straight ? 1 : std::max<int64_t>(kBlockBytes / (int64_t{ncols} * t->bytes), 1);
  const int32_t block_rows = static_cast<int32_t>(std::min<int64_t>(wanted, nrows));
  LibraryMatrix block;
  const _mutil_errcode e = block.allocate(block_rows, ncols, t->code);
  if (e != MUTIL_ERR_OK) fail(ctx, library_text(e), 0);
  ResultPlane result(ctx->gc, nrows, ncols);
  if (straight)
    read_straight(ctx, in.f, nskip, big_endian, result);
  else
    read_by_blocks(ctx, in.f, nskip, big_endian, *t, block.m, result);
  return reinterpret_cast<Anyval*>(result.keep(ctx->gc));
}

Anyval* write_binary(XfnCallContext* ctx, Anyval* file, Anyval* type, Anyval* order, Anyval* value, Anyval* cwd) {
  refuse_callables(ctx, {{value, 1}, {file, 2}, {type, 3}, {order, 4}});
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

  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::WRITE, datafiles::interruption_of(ctx));
  ts::AtomicFile out(where.local_path());
  FILE* stream = out.open();
  if (!stream) {
    where.forget_remote();
    fail_at_file(ctx, "error writing file", 1, where);
  }
  e = matuniv_write_raw(stream, &typed.m, big_endian, ctx);
  if (e == MUTIL_ERR_OK && !out.commit()) e = MUTIL_ERR_IO;
  if (e != MUTIL_ERR_OK) {
    where.forget_remote();
    fail_at_file(ctx, library_text(e), 0, where);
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
