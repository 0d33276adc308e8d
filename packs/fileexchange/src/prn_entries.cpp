// READPRN, WRITEPRN and APPENDPRN. Written files go to a temporary file beside the target
// that replaces it only when complete, so a failed write never loses the old data.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "fileexchange/fileexchange.h"
#include "platform/atomic_file.h"
#include "prn_format.h"
#include "values/file_paths.h"
#include "wrapped_entry.h"

namespace fileexchange {

namespace {

// The integer of a PRNPRECISION or PRNCOLWIDTH setting; null, or the error text.
const char* check_setting(const sAnyval* v, const char* own_text, int highest, int& out) {
  const double x = scalar_of(v).rp;
  if (!(std::fabs(x - std::floor(x + 0.1)) <= 1e-10)) return "must be integer";
  if ((x >= 0 && x + 2e-10 > 16'000'000) || (x < 0 && x - 2e-10 < -16'000'000)) return own_text;
  if (x < 1 || x >= highest + 1) return own_text;
  out = static_cast<int>(x);
  return nullptr;
}

struct Settings {
  int precision = 0, width = 0;
};

const char* check_settings(const sAnyval* precision, const sAnyval* width, Settings& s) {
  if (const char* e = check_setting(precision, "illegal PRNPRECISION", 16, s.precision)) return e;
  return check_setting(width, "illegal PRNCOLWIDTH", 132, s.width);
}

// A written local file's name: ".prn" added to a name without a period.
void with_prn_extension(std::string& local) { check_extension(local, ".prn"); }

const char* open_error_text(int error) {
  switch (error) {
    case EACCES: case EEXIST: case EINVAL: case EMFILE: case ENOENT:
      return std::strerror(error);
    default:
      return "unable to open file";
  }
}

aMatrix* combined(ItsAllocator* gc, const aMatrix* a, const aMatrix* b) {
  const int rows = a->rows() + b->rows(), cols = a->cols();
  if (int64_t{rows} * cols > INT32_MAX / 8) throw "invalid dimension";
  const bool real = a->data.rvp || b->data.rvp, imag = a->data.ivp || b->data.ivp;
  aMatrix* m = aMatrix::mk(gc, rows, cols, nullptr, imag ? aMatrix::mkDbl(gc, rows * cols) : nullptr);
  for (int j = 0; j < cols; ++j) {
    for (int i = 0; i < rows; ++i) {
      const aMatrix* from = i < a->rows() ? a : b;
      const int64_t src = (i < a->rows() ? i : i - a->rows()) + int64_t{j} * from->_anr;
      const int64_t dst = i + int64_t{j} * m->_anr;
      m->data.rvp[dst] = from->data.rvp ? from->data.rvp[src] : 0.0;
      if (imag) m->data.ivp[dst] = from->data.ivp ? from->data.ivp[src] : 0.0;
    }
  }
  if (!real) m->data.rvp = nullptr;
  m->_flags |= (a->_flags | b->_flags) & MATRIX_HAS_EMBEDDED;
  return m;
}

// The matrix already in an appended file, or the error text.
const char* existing_data(ItsAllocator* gc, const std::string& text, aMatrix*& out) {
  bool empty = false;
  if (starts_block_form(text, &empty)) {
    out = read_block_form(gc, text);
    return out ? nullptr : "can't understand data file";
  }
  const FreeForm data = read_free_form(text);
  if (data.mismatch)
    return "Can't understand something in\nthis data file. If this file\ncame from a spreadsheet, make\n"
           "sure you saved it as ASCII text only.";
  if (data.cols == 0 || data.values.empty()) return "Unable to append to file";
  const int cols = data.cols, rows = static_cast<int>(data.values.size() / cols);
  out = aMatrix::mk(gc, rows, cols, nullptr, nullptr);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j)
      out->data.rvp[i + int64_t{j} * out->_anr] = data.values[static_cast<size_t>(i) * cols + j];
  return nullptr;
}

const char* write_text(PrnWrite r, const char* failure) {
  switch (r) {
    case PrnWrite::ok: return nullptr;
    case PrnWrite::write_error: return "error writing file";
    default: return failure;
  }
}

Anyval* append_worker(XfnCallContext* ctx, Anyval* file, aMatrix* m, const Settings& s, Anyval* cwd) {
  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::READ_WRITE, datafiles::interruption_of(ctx),
                        with_prn_extension);
  const std::string& path = where.local_path();
  // Every failure here is about the file, whose name the message gives.
  auto fail = [&](const char* text, int argno) {
    where.forget_remote();
    return datafiles::file_error(ctx, text, argno, where);
  };
  aMatrix* old = nullptr;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    if (::access(path.c_str(), R_OK | W_OK) != 0) return fail("access denied", 1);
    std::string text;
    if (!read_whole_file(path, text)) return fail("unable to open file", 1);
    if (const char* e = existing_data(ctx->gc, text, old)) return fail(e, 0);
  } else if (errno != ENOENT) {
    return fail("access denied", 1);
  }
  aMatrix* result = m;
  if (old) {
    if (old->cols() != m->cols()) return fail("array size mismatch", 0);
    result = combined(ctx->gc, old, m);
  }
  ts::AtomicFile out(path);
  FILE* stream = out.open();
  if (!stream) return fail("unable to open file", 1);
  if (const char* e = write_text(write_prn_matrix(stream, result, s.precision, s.width), "Unable to append to file"))
    return fail(e, 0);
  if (!out.commit()) return fail("error writing file", 0);
  where.finish();
  return reinterpret_cast<Anyval*>(result);
}

Anyval* write_worker(XfnCallContext* ctx, Anyval* file, Anyval* value, const Settings& s, Anyval* cwd) {
  DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::WRITE, datafiles::interruption_of(ctx),
                        with_prn_extension);
  const std::string& path = where.local_path();
  ts::AtomicFile out(path);
  FILE* stream = out.open();
  if (!stream) {
    where.forget_remote();
    return datafiles::file_error(ctx, open_error_text(errno), 1, where);
  }
  const PrnWrite r = is_matrix(value)
                         ? write_prn_matrix(stream, reinterpret_cast<aMatrix*>(value), s.precision, s.width)
                         : write_prn_scalar(stream, scalar_of(value), s.precision, s.width);
  const char* e = write_text(r, "Unable to write to file");
  if (!e && !out.commit()) e = "error writing file";
  if (e) {
    where.forget_remote();
    return datafiles::file_error(ctx, e, 0, where);
  }
  where.finish();
  return value;
}

}  // namespace

Anyval* READPRN_entry(XfnCallContext* ctx, Anyval* file, Anyval* cwd) {
  if (!is_string(file)) return error_value(ctx, "must be string", 1);
  return wrapped_entry(ctx, 1, [&]() -> Anyval* {
    DataFileLocator where(text_of(file), text_of(cwd), DataFileLocator::READ, datafiles::interruption_of(ctx));
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_closer(
        std::fopen(where.local_path().c_str(), "rb"), std::fclose);
    std::FILE* f = file_closer.get();
    struct stat info {};
    if (f == nullptr || ::fstat(::fileno(f), &info) != 0 || !S_ISREG(info.st_mode))
      return datafiles::file_error(ctx, "unable to open file", 1, where);
    const PrnRead r = read_prn_pieces(
        ctx->gc,
        [f](char* buffer, size_t size) -> int64_t {
          const size_t got = std::fread(buffer, 1, size, f);
          return got == 0 && std::ferror(f) ? -1 : static_cast<int64_t>(got);
        },
        static_cast<size_t>(info.st_size));
    if (r.error) return error_value(ctx, r.error, r.argno);
    return reinterpret_cast<Anyval*>(r.matrix);
  });
}

Anyval* WRITEPRN_entry(XfnCallContext* ctx, Anyval* file, Anyval* value, Anyval* precision, Anyval* width,
                       Anyval* cwd) {
  if (!is_string(file)) return reinterpret_cast<Anyval*>(patch_error(ctx, "must be string", file, 1));
  if (!is_matrix(value) && !is_scalar(value))
    return reinterpret_cast<Anyval*>(patch_error(ctx, "must be array or scalar", value, 2));
  if (!is_scalar(precision)) return reinterpret_cast<Anyval*>(patch_error(ctx, "non-scalar value", precision, 3));
  if (!is_scalar(width)) return reinterpret_cast<Anyval*>(patch_error(ctx, "non-scalar value", width, 4));
  return wrapped_entry(ctx, 0, [&]() -> Anyval* {
    Settings s;
    if (const char* e = check_settings(precision, width, s)) return error_value(ctx, e, 0);
    return write_worker(ctx, file, value, s, cwd);
  });
}

Anyval* APPENDPRN_entry(XfnCallContext* ctx, Anyval* file, Anyval* matrix, Anyval* precision, Anyval* width,
                        Anyval* cwd) {
  if (!is_string(file)) return error_value(ctx, "must be string", 1);
  if (!is_matrix(matrix)) return error_value(ctx, "must be array", 2);
  if (!is_scalar(precision)) return error_value(ctx, "non-scalar value", 3);
  if (!is_scalar(width)) return error_value(ctx, "non-scalar value", 4);
  return wrapped_entry(ctx, 0, [&]() -> Anyval* {
    Settings s;
    if (const char* e = check_settings(precision, width, s)) return error_value(ctx, e, 0);
    return append_worker(ctx, file, reinterpret_cast<aMatrix*>(matrix), s, cwd);
  });
}

}  // namespace fileexchange
