// The string built-ins: typed kernels and their guarded value entries.
#include "xfn/strings.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <string>
#include <string_view>

#include "platform/crt_format.h"
#include "valuehelpers/builtin_entry.h"
#include "valuehelpers/value_casts.h"
#include "values/constants.h"
#include "values/embedded.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/constructors.h"

namespace {


bool is_kind(const sAnyval* v, BaseType kind) { return !is_pseudo_pointer(v) && v->type == kind; }

// The NUL-terminated text of a string record ("" when it has none).
const char* c_text(const sString* s) { return s->data.val != nullptr ? s->data.val : ""; }
std::string_view text_of(const sString* s) { return c_text(s); }

// A new string of the bytes (a NUL among them ends the text). A working buffer that cannot
// be had, or a text longer than a string can hold, is "out of memory".
aString* make_string(XfnCallContext* ctx, std::string_view bytes) {
  if (bytes.size() >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw keys::OUT_OF_MEMORY;
  std::string buffer;
  try {
    buffer.assign(bytes);
  } catch (const std::bad_alloc&) {
    throw keys::OUT_OF_MEMORY;
  }
  return aString::mk(ctx->gc, buffer.c_str());
}

aComplex* number(XfnCallContext* ctx, double x) { return mkComplex(ctx, x, 0); }

// The view of the argument after its kind was tested.
template <class View>
View* view(Anyval* v) {
  return as<View>(static_cast<sAnyval*>(v));
}

}  // namespace

// ---- Kernels -----------------------------------------------------------------------------

namespace {

// One part of num2str's text: NaN and the infinities as worksheets show them.
std::string num2str_part(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Inf" : "Inf";
  return ts::crt_format("%.15g", v);
}

}  // namespace

aString* num2str(XfnCallContext* ctx, aComplex* z) {
  const double x = z->data.rp;
  const double y = z->data.ip;
  std::string text;
  if (y == 0)
    text = num2str_part(x);
  else if (x == 0)
    text = num2str_part(y) + "i";
  else if (std::isnan(y) || y > 0)
    text = num2str_part(x) + " + " + num2str_part(y) + "i";
  else
    text = num2str_part(x) + " - " + num2str_part(-y) + "i";
  return aString::mk(ctx->gc, text.c_str());
}

aComplex* str2num(XfnCallContext* ctx, aString* s) {
  double re = 0;
  double im = 0;
  if (!parseComplex(c_text(s), re, im)) throw keys::INVALID_ARGUMENTS_ARG[1];
  return mkComplex(ctx, re, im);
}

Anyval* str2vec(XfnCallContext* ctx, aString* s) {
  const std::string_view text = text_of(s);
  if (text.empty()) return value_of(number(ctx, 0));
  if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max() / 8))
    throw keys::SIZE_TOO_LARGE;
  const auto n = static_cast<int32_t>(text.size());
  double* codes = nullptr;
  if (FAILED(ctx->gc->mkDblVec(&codes, n)) || codes == nullptr) throw keys::OUT_OF_MEMORY;
  for (int32_t k = 0; k < n; ++k) codes[k] = static_cast<unsigned char>(text[k]);
  return value_of(aMatrix::mk(ctx->gc, n, 1, codes, nullptr, static_cast<unsigned>(n) * 8));
}

aString* vec2str(XfnCallContext* ctx, aMatrix* v) {
  constexpr int LARGEST_CODE = 255;
  if (v->cols() > 1) throw keys::MUST_BE_VECTOR_ARG[1];
  const int n = v->cols() < 1 || v->rows() < 0 ? 0 : v->rows();
  std::string buffer;
  try {
    buffer.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    throw keys::OUT_OF_MEMORY;
  }
  const double* re = v->data.rvp;
  const double* im = v->data.ivp;
  for (int k = 0; k < n; ++k) {
    const double element = re != nullptr ? re[k] : 0.0;
    if (is_embedded(element)) throw keys::MAY_NOT_BE_NESTED_ARG[1];
    if (im != nullptr && im[k] != 0) throw keys::MUST_BE_REAL_ARG[1];
    const double x = plain_number(element);
    if (!(x >= 0)) throw keys::ARRAY_ELEMENT_OUT_OF_RANGE_ARG[1];  // NaN included
    // A code within 1e-10 below a whole number is that number.
    const double code = nonint(x) == 0 ? std::floor(x + 1e-10) : std::floor(x);
    if (code > LARGEST_CODE) throw keys::ARRAY_ELEMENT_OUT_OF_RANGE_ARG[1];
    buffer[static_cast<size_t>(k)] = static_cast<char>(static_cast<unsigned char>(code));
  }
  return aString::mk(ctx->gc, buffer.c_str());
}

aString* substr(XfnCallContext* ctx, aString* s, aComplex* start, aComplex* count) {
  if (!isInteger(ctx, start)) throw keys::MUST_BE_INTEGER_ARG[2];
  if (!isInteger(ctx, count)) throw keys::MUST_BE_INTEGER_ARG[3];
  // Whole numbers within the int range; their sum is taken in 64 bits.
  const auto first = static_cast<int64_t>(std::floor(start->data.rp + 0.1));
  int64_t n = static_cast<int64_t>(std::floor(count->data.rp + 0.1));
  if (first < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[2];
  if (n < 0) throw keys::MUST_BE_NONNEGATIVE_ARG[3];
  const std::string_view text = text_of(s);
  const auto length = static_cast<int64_t>(text.size());
  if (first + n > length) n = first < length ? length - first : 0;
  if (n == 0) return make_string(ctx, {});
  return make_string(ctx, text.substr(static_cast<size_t>(first), static_cast<size_t>(n)));
}

aComplex* search(XfnCallContext* ctx, aString* s, aString* p, aComplex* start) {
  const double m = start->data.rp;
  if (start->data.ip != 0) throw keys::MUST_BE_REAL_ARG[3];
  if (!isInteger(m)) {
    if (std::isnan(m) || std::fabs(m) >= 1e307) throw keys::MUST_BE_INTEGER_ARG[3];
    if (std::fabs(m - std::floor(m + 0.1)) > 1e-10) throw keys::MUST_BE_INTEGER_ARG[3];
    if (m > 2147483647.0) throw keys::INTEGER_TOO_LARGE_ARG[3];
  }
  if (m < 0) throw keys::INVALID_ARGUMENTS_ARG[3];
  const auto from = static_cast<size_t>(std::floor(m + 0.1));
  const std::string_view text = text_of(s);
  // A start past the end finds nothing (not even an empty pattern).
  if (from > text.size()) return number(ctx, -1);
  const size_t at = text.find(text_of(p), from);
  return number(ctx, at == std::string_view::npos ? -1.0 : static_cast<double>(at));
}

aComplex* ts_strlen(XfnCallContext* ctx, aString* s) {
  return number(ctx, static_cast<double>(text_of(s).size()));
}

// ---- Entries -----------------------------------------------------------------------------

Anyval* concat(XfnCallContext* ctx, int32_t count, Anyval** args) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    size_t total = 0;
    for (int32_t k = 0; k < count; ++k) {
      if (!is_kind(args[k], Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, args[k], k + 1));
      total += text_of(view<sString>(args[k])).size();
    }
    if (total >= static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw keys::OUT_OF_MEMORY;
    std::string joined;
    try {
      joined.reserve(total);
      for (int32_t k = 0; k < count; ++k) joined += text_of(view<sString>(args[k]));
    } catch (const std::bad_alloc&) {
      throw keys::OUT_OF_MEMORY;
    }
    return value_of(aString::mk(ctx->gc, joined.c_str()));
  });
}

Anyval* num2str(XfnCallContext* ctx, Anyval* z) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(z, Num)) return value_of(patch_error(ctx, keys::NON_SCALAR_VALUE, z, 1));
    return value_of(num2str(ctx, view<aComplex>(z)));
  });
}

Anyval* str2num(XfnCallContext* ctx, Anyval* s) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(s, Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, s, 1));
    return value_of(str2num(ctx, view<aString>(s)));
  });
}

Anyval* str2vec(XfnCallContext* ctx, Anyval* s) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(s, Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, s, 1));
    return str2vec(ctx, view<aString>(s));
  });
}

Anyval* vec2str(XfnCallContext* ctx, Anyval* v) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (is_kind(v, Num)) {
      const scalar_val& z = view<sComplex>(v)->data;
      if (z.rp == 0 && z.ip == 0) return value_of(aString::mk(ctx->gc, ""));
    }
    if (!is_kind(v, Mat)) return value_of(patch_error(ctx, keys::MUST_BE_VECTOR, v, 1));
    return value_of(vec2str(ctx, view<aMatrix>(v)));
  });
}

Anyval* substr(XfnCallContext* ctx, Anyval* s, Anyval* start, Anyval* count) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(s, Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, s, 1));
    if (!is_kind(start, Num)) return value_of(patch_error(ctx, keys::NON_SCALAR_VALUE, start, 2));
    if (!is_kind(count, Num)) return value_of(patch_error(ctx, keys::NON_SCALAR_VALUE, count, 3));
    return value_of(substr(ctx, view<aString>(s), view<aComplex>(start), view<aComplex>(count)));
  });
}

Anyval* search(XfnCallContext* ctx, Anyval* s, Anyval* p, Anyval* start) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(s, Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, s, 1));
    if (!is_kind(p, Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, p, 2));
    if (!is_kind(start, Num)) return value_of(patch_error(ctx, keys::NON_SCALAR_VALUE, start, 3));
    return value_of(search(ctx, view<aString>(s), view<aString>(p), view<aComplex>(start)));
  });
}

Anyval* ts_strlen(XfnCallContext* ctx, Anyval* s) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    if (!is_kind(s, Str)) return value_of(patch_error(ctx, keys::MUST_BE_STRING, s, 1));
    return value_of(ts_strlen(ctx, view<aString>(s)));
  });
}

namespace {

// The text that "-string<" orders a value by: a string's text or an identifier's name.
const char* ordering_text(const Anyval* v) {
  if (is_kind(v, Str)) {
    const char* text = as<sString>(static_cast<const sAnyval*>(v))->data.val;
    if (text != nullptr) return text;
  } else if (is_kind(v, Id)) {
    const char* name = as<aIdentifier>(static_cast<const sAnyval*>(v))->name();
    if (name != nullptr) return name;
  }
  throw keys::BAD_ARGUMENT_TO_STRING_LESS;
}

}  // namespace

Anyval* string_less(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  return guarded_entry(ctx, [&]() -> Anyval* {
    // strcmp orders by unsigned bytes.
    const bool before = std::strcmp(ordering_text(a), ordering_text(b)) < 0;
    return value_of(before ? sComplexOne : sComplexZero);
  });
}
