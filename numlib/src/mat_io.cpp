// Matrices in the printed text form, delimited text and raw binary. Integers of the text
// forms are 32-bit at most ("%ld" reads and writes int32_t); every value read is range-checked.
#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "cast_rules.h"
#include "numlib/matrix.h"
#include "numlib/matrix_io.h"
#include "typed.h"
#include "ut_intrn.h"

namespace numlib {
namespace {

template <class T>
struct Text;
template <> struct Text<uint8_t> { static constexpr const char* word = "uint8"; static constexpr const char* print = "%hu "; static constexpr int width = 3; };
template <> struct Text<uint16_t> { static constexpr const char* word = "uint16"; static constexpr const char* print = "%hu "; static constexpr int width = 6; };
template <> struct Text<int16_t> { static constexpr const char* word = "sint16"; static constexpr const char* print = "%hd "; static constexpr int width = 6; };
template <> struct Text<uint32_t> { static constexpr const char* word = "uint32"; static constexpr const char* print = "%lu "; static constexpr int width = 11; };
template <> struct Text<int32_t> { static constexpr const char* word = "sint32"; static constexpr const char* print = "%ld "; static constexpr int width = 11; };
template <> struct Text<float> { static constexpr const char* word = "float"; static constexpr const char* print = "%g "; static constexpr int width = 18; };
template <> struct Text<double> { static constexpr const char* word = "double"; static constexpr const char* print = "%g "; static constexpr int width = 18; };

// The 'l' of "%ld", "%lu" ... is dropped: elements are 32-bit at most.
std::string narrow_long(const char* format) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    out += *p;
    if (*p != '%') continue;
    if (p[1] == '%') {
      out += *++p;
      continue;
    }
    while (p[1] && std::strchr("-+ #0123456789.*", p[1])) out += *++p;
    if (p[1] == 'l' && p[2] && std::strchr("diouxX", p[2])) ++p;
  }
  return out;
}

// Writes one element with a printf format; the number of characters, or -1.
template <class T>
int print_element(std::FILE* f, const char* format, T x) {
  if constexpr (std::is_floating_point_v<T>) return std::fprintf(f, format, static_cast<double>(x));
  else if constexpr (std::is_signed_v<T>) return std::fprintf(f, format, static_cast<int>(x));
  else return std::fprintf(f, format, static_cast<unsigned>(x));
}

template <class T>
_mutil_errcode print(std::FILE* f, const mutil_matrix<T>* m, const char* format, int32_t width,
                     mutil_interrupt_context* ctx) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!f) return MUTIL_ERR_NULL_POINTER;
  const std::string fmt = narrow_long(format ? format : Text<T>::print);
  if (width <= 0) width = 75;
  const int w = std::max(1, static_cast<int>(std::floor(std::log10(double(m->nrow)))));
  if (std::fprintf(f, "%s Matrix: nrow=%d, ncol=%d  {\n", Text<T>::word, m->nrow, m->ncol) < 0)
    return MUTIL_ERR_IO;
  Work work(ctx, 30010);
  int64_t previous = 1;
  for (int32_t i = 0; i < m->nrow; ++i) {
    const int label = std::fprintf(f, "    Row[%*d]:  ", w, i);
    if (label < 0) return MUTIL_ERR_IO;
    int64_t line = label;
    double units = 1000.0 * label;
    for (int32_t j = 0; j < m->ncol; ++j) {
      if (line + previous > width) {
        if (std::fprintf(f, "\n%*s", w + 12, "") < 0) return MUTIL_ERR_IO;
        line = w + 13;
      }
      const int n = print_element(f, fmt.c_str(), m->data[int64_t{i} * m->ncol + j]);
      if (n < 0) return MUTIL_ERR_IO;
      line += n;
      previous = n;
      units += 1000.0 * n;
    }
    if (std::fputc('\n', f) == EOF) return MUTIL_ERR_IO;
    if (work.add(units)) return MUTIL_ERR_INTERRUPT;
  }
  return std::fputs("}\n", f) == EOF ? MUTIL_ERR_IO : MUTIL_ERR_OK;
}

// Reads one number of the element type; 9 when none can be read, `range_error` when it does
// not fit (6 when parsing, 9 in delimited reading). *chars: characters the conversion took.
template <class T>
_mutil_errcode read_element(std::FILE* f, _mutil_errcode range_error, bool check_floats, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    double x = 0;
    if (std::fscanf(f, "%lg", &x) != 1) return MUTIL_ERR_IO;
    if (check_floats && !(x >= -FLOAT_BOUND && x <= FLOAT_BOUND)) return range_error;
    out = static_cast<T>(x);
  } else {
    long long x = 0;
    if (std::fscanf(f, "%lld", &x) != 1) return MUTIL_ERR_IO;
    if (x < range_low<T>() || x > range_high<T>()) return range_error;
    out = static_cast<T>(x);
  }
  return MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode parse_body(std::FILE* f, mutil_interrupt_context* ctx, mutil_matrix<T>* m) {
  Work work(ctx);
  for (int32_t i = 0; i < m->nrow; ++i) {
    if (std::fscanf(f, " Row[ %*d ]: ") == EOF) return MUTIL_ERR_IO;
    for (int32_t j = 0; j < m->ncol; ++j)
      if (const _mutil_errcode e =
              read_element(f, MUTIL_ERR_ILLEGAL_VALUE, true, m->data[int64_t{i} * m->ncol + j]))
        return e;
    if (work.add(10000)) return MUTIL_ERR_INTERRUPT;
  }
  return std::fscanf(f, " }") == EOF ? MUTIL_ERR_IO : MUTIL_ERR_OK;
}

// Skips white space, then reads `text` exactly; false when the stream holds anything else.
bool read_word(std::FILE* f, const char* text) {
  int c = std::fgetc(f);
  while (c != EOF && std::isspace(c)) c = std::fgetc(f);
  for (const char* p = text; *p != '\0'; ++p) {
    if (c != static_cast<unsigned char>(*p)) {
      if (c != EOF) std::ungetc(c, f);
      return false;
    }
    c = std::fgetc(f);
  }
  if (c != EOF) std::ungetc(c, f);
  return true;
}

template <class T>
_mutil_errcode parse(std::FILE* f, mutil_interrupt_context* ctx, mutil_matrix<T>* m) {
  if (!f || !m) return MUTIL_ERR_NULL_POINTER;
  if (!read_word(f, Text<T>::word)) return MUTIL_ERR_IO;
  long long rows = 0, cols = 0;
  if (std::fscanf(f, " Matrix: nrow=%lld, ncol=%lld {", &rows, &cols) != 2) return MUTIL_ERR_IO;
  // Counts beyond 32 bits are refused like any other size that does not fit.
  if (rows < 1 || cols < 1 || rows > INT32_MAX || cols > INT32_MAX) return MUTIL_ERR_ILLEGAL_SIZE;
  if (const _mutil_errcode e = typed_malloc(m, static_cast<int32_t>(rows), static_cast<int32_t>(cols)))
    return e;
  const _mutil_errcode e = parse_body(f, ctx, m);
  if (e) typed_free(m);
  return e;
}

template <class T>
_mutil_errcode write_ascii(std::FILE* f, const mutil_matrix<T>* m, const char* separator,
                           uint16_t width, mutil_interrupt_context* ctx) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!f) return MUTIL_ERR_NULL_POINTER;
  if (!separator) separator = " ";
  const int64_t s = static_cast<int64_t>(std::strlen(separator));
  const char* format = std::is_floating_point_v<T> ? "%10g%s"
                       : std::is_signed_v<T>       ? "%d%s"
                                                   : "%u%s";
  Work work(ctx);
  int64_t used = 0;
  for (int32_t k = 0; k < m->nelem; ++k) {
    if (s + used + Text<T>::width > width) {
      if (std::fputc('\n', f) == EOF) return MUTIL_ERR_IO;
      if (work.add(1000)) return MUTIL_ERR_INTERRUPT;
      used = 0;
    }
    const T x = m->data[k];
    const char* after = k + 1 < m->nelem ? separator : "";
    int n;
    if constexpr (std::is_floating_point_v<T>) n = std::fprintf(f, format, double(x), after);
    else if constexpr (std::is_signed_v<T>) n = std::fprintf(f, format, int(x), after);
    else n = std::fprintf(f, format, unsigned(x), after);
    if (n < 0) return MUTIL_ERR_IO;
    used += n;
    work.count(1000.0 * n);  // polled after line feeds
  }
  if (std::fputc('\n', f) == EOF) return MUTIL_ERR_IO;
  return work.add(1000) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode read_ascii(std::FILE* f, char separator, char comment,
                          mutil_interrupt_context* ctx, mutil_matrix<T>* m) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!f) return MUTIL_ERR_NULL_POINTER;
  for (int32_t k = 0; k < m->nelem; ++k) {
    _mutil_errcode e = read_element(f, MUTIL_ERR_IO, false, m->data[k]);
    if (e == MUTIL_ERR_IO) {
      // Not a number here: pass separators and comments, then try once more.
      if (const _mutil_errcode skip = skip_separators(f, separator, comment)) return skip;
      e = read_element(f, MUTIL_ERR_IO, false, m->data[k]);
    }
    if (e) return e;
  }
  return Work(ctx).add(1000.0 * m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
}

template <class T>
_mutil_errcode write_raw(std::FILE* f, const mutil_matrix<T>* m, uint8_t big_endian,
                         mutil_interrupt_context* ctx) {
  if (!f) return MUTIL_ERR_NULL_POINTER;
  if (const _mutil_errcode e = validate(m)) return e;
  const size_t bytes = sizeof(T) * static_cast<size_t>(m->nelem);
  Work work(ctx);
  if constexpr (sizeof(T) == 1) {
    if (std::fwrite(m->data, 1, bytes, f) != bytes) return MUTIL_ERR_IO;
  } else {
    void* buffer = nullptr;
    if (const _mutil_errcode e = mutil_malloc(static_cast<int32_t>(bytes), &buffer)) return e;
    convert_element_bytes(m->data, m->nelem, sizeof(T), sizeof(T), sizeof(T), 0, big_endian,
                          buffer);
    const size_t written = std::fwrite(buffer, 1, bytes, f);
    mutil_free(buffer, 0);
    if (written != bytes) return MUTIL_ERR_IO;
  }
  const double per_element = sizeof(T) == 1 ? 0 : (std::is_integral_v<T> && sizeof(T) == 4 ? 4 : 2);
  return work.add(per_element * m->nelem + 1000.0 * double(bytes)) ? MUTIL_ERR_INTERRUPT
                                                                    : MUTIL_ERR_OK;
}

// The bytes from the stream's position to the end of its file when the stream reads a regular
// file; -1 for other streams (pipes, memory streams).
int64_t bytes_left(std::FILE* f) {
  const int fd = ::fileno(f);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  const long at = std::ftell(f);
  return at < 0 ? -1 : int64_t{info.st_size} - at;
}

template <class T>
_mutil_errcode read_raw(std::FILE* f, int32_t offset, uint8_t big_endian,
                        mutil_interrupt_context* ctx, mutil_matrix<T>* m) {
  if (const _mutil_errcode e = validate(m)) return e;
  if (!f) return MUTIL_ERR_NULL_POINTER;
  if (offset < 0) return MUTIL_ERR_ILLEGAL_VALUE;
  if (offset > 0 && std::fseek(f, offset, SEEK_CUR) != 0) return MUTIL_ERR_IO;
  const size_t bytes = sizeof(T) * static_cast<size_t>(m->nelem);
  Work work(ctx);
  if constexpr (sizeof(T) == 1) {
    const size_t got = std::fread(m->data, 1, bytes, f);
    if (got != bytes || std::ferror(f)) return MUTIL_ERR_IO;
    return work.add(1000.0 * (double(offset) + double(bytes))) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  } else if (const int64_t left = bytes_left(f); left >= 0) {
    // The file's size answers the short read beforehand, and the poll comes before the
    // matrix is touched: the elements go straight into it, swapped there when asked.
    if (left < static_cast<int64_t>(bytes)) return MUTIL_ERR_IO;
    if (work.add(1000.0 * (double(offset) + double(bytes)))) return MUTIL_ERR_INTERRUPT;
    const size_t got = std::fread(m->data, 1, bytes, f);
    if (got != bytes || std::ferror(f)) return MUTIL_ERR_IO;
    if (big_endian)
      convert_element_bytes(m->data, m->nelem, sizeof(T), sizeof(T), sizeof(T), big_endian, 0,
                            m->data);
    const double per_element = std::is_integral_v<T> && sizeof(T) == 4 ? 4 : 2;
    return work.add(per_element * m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  } else {
    void* buffer = nullptr;
    if (const _mutil_errcode e = mutil_malloc(static_cast<int32_t>(bytes), &buffer)) return e;
    const size_t got = std::fread(buffer, 1, bytes, f);
    if (got != bytes || std::ferror(f)) {
      mutil_free(buffer, 0);
      return MUTIL_ERR_IO;
    }
    if (work.add(1000.0 * (double(offset) + double(bytes)))) {
      mutil_free(buffer, 0);
      return MUTIL_ERR_INTERRUPT;
    }
    convert_element_bytes(buffer, m->nelem, sizeof(T), sizeof(T), sizeof(T), big_endian, 0,
                          m->data);
    mutil_free(buffer, 0);
    const double per_element = std::is_integral_v<T> && sizeof(T) == 4 ? 4 : 2;
    return work.add(per_element * m->nelem) ? MUTIL_ERR_INTERRUPT : MUTIL_ERR_OK;
  }
}

}  // namespace
}  // namespace numlib

using namespace numlib;

extern "C" {

_mutil_errcode matuniv_print(std::FILE* stream, const _univ_mat* m, const char* format,
                             int32_t width, mutil_interrupt_context* ctx) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(m->type, [&](auto tag) {
    return print(stream, view<typename decltype(tag)::type>(m), format, width, ctx);
  });
}

_mutil_errcode matuniv_parse(std::FILE* stream, mutil_interrupt_context* ctx, _univ_mat* result) {
  if (!result || !stream) return MUTIL_ERR_NULL_POINTER;
  std::fpos_t at;
  if (std::fgetpos(stream, &at) != 0) return MUTIL_ERR_IO;
  char word[101] = {};
  const bool read = std::fscanf(stream, "%100s", word) == 1;
  if (std::fsetpos(stream, &at) != 0 || !read) return MUTIL_ERR_IO;
  static const struct {
    const char* word;
    int32_t type;
  } WORDS[] = {{"double", MUTIL_DOUBLE}, {"float", MUTIL_FLOAT},   {"uint8", MUTIL_UINT8},
               {"uint16", MUTIL_UINT16}, {"uint32", MUTIL_UINT32}, {"sint16", MUTIL_SINT16},
               {"sint32", MUTIL_SINT32}};
  for (const auto& w : WORDS) {
    if (std::strcmp(word, w.word) != 0) continue;
    result->type = w.type;
    return dispatch_real(w.type, [&](auto tag) {
      return parse(stream, ctx, view<typename decltype(tag)::type>(result));
    });
  }
  return MUTIL_ERR_ILLEGAL_TYPE;
}

_mutil_errcode matuniv_write_ascii(std::FILE* stream, const _univ_mat* m, const char* separator,
                                   uint16_t width, mutil_interrupt_context* ctx) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(m->type, [&](auto tag) {
    return write_ascii(stream, view<typename decltype(tag)::type>(m), separator, width, ctx);
  });
}

_mutil_errcode matuniv_read_ascii(std::FILE* stream, char separator, char comment,
                                  mutil_interrupt_context* ctx, _univ_mat* result) {
  if (!result) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(result->type, [&](auto tag) {
    return read_ascii(stream, separator, comment, ctx, view<typename decltype(tag)::type>(result));
  });
}

_mutil_errcode matuniv_write_raw(std::FILE* stream, const _univ_mat* m, uint8_t big_endian,
                                 mutil_interrupt_context* ctx) {
  if (!m) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(m->type, [&](auto tag) {
    return write_raw(stream, view<typename decltype(tag)::type>(m), big_endian, ctx);
  });
}

_mutil_errcode matuniv_read_raw(std::FILE* stream, int32_t offset, uint8_t big_endian,
                                mutil_interrupt_context* ctx, _univ_mat* result) {
  if (!result) return MUTIL_ERR_NULL_POINTER;
  return dispatch_real(result->type, [&](auto tag) {
    return read_raw(stream, offset, big_endian, ctx, view<typename decltype(tag)::type>(result));
  });
}

#define NUMLIB_TEXT_IO(P, M, T)                                                              \
  _mutil_errcode P##_print(std::FILE* stream, const M* m, const char* format, int32_t width, \
                           mutil_interrupt_context* ctx) {                                   \
    return print(stream, m, format, width, ctx);                                             \
  }                                                                                          \
  _mutil_errcode P##_parse(std::FILE* stream, mutil_interrupt_context* ctx, M* result) {     \
    return parse(stream, ctx, result);                                                       \
  }                                                                                          \
  _mutil_errcode P##_write_ascii(std::FILE* stream, const M* m, const char* separator,       \
                                 uint16_t width, mutil_interrupt_context* ctx) {             \
    return write_ascii(stream, m, separator, width, ctx);                                    \
  }                                                                                          \
  _mutil_errcode P##_read_ascii(std::FILE* stream, char separator, char comment,             \
                                mutil_interrupt_context* ctx, M* result) {                   \
    return read_ascii(stream, separator, comment, ctx, result);                              \
  }
NUMLIB_REAL_TYPES(NUMLIB_TEXT_IO)

#define NUMLIB_RAW_IO(P, M, T)                                                               \
  _mutil_errcode P##_write_raw(std::FILE* stream, const M* m, uint8_t big_endian,            \
                               mutil_interrupt_context* ctx) {                               \
    return write_raw(stream, m, big_endian, ctx);                                            \
  }                                                                                          \
  _mutil_errcode P##_read_raw(std::FILE* stream, int32_t offset, uint8_t big_endian,         \
                              mutil_interrupt_context* ctx, M* result) {                     \
    return read_raw(stream, offset, big_endian, ctx, result);                                \
  }
NUMLIB_RAW_IO_TYPES(NUMLIB_RAW_IO)

_mutil_errcode matu8_write_raw(std::FILE* stream, const _u8_mat* m, mutil_interrupt_context* ctx) {
  return write_raw(stream, m, 0, ctx);
}

_mutil_errcode matu8_read_raw(std::FILE* stream, int32_t offset, mutil_interrupt_context* ctx,
                              _u8_mat* result) {
  return read_raw(stream, offset, 0, ctx, result);
}

}  // extern "C"
