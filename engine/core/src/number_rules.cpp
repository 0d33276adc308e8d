#include "core/number_rules.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/c_locale.h"
#include "valuehelpers/value_kinds.h"

namespace {

int32_t fail(const char* message) {
  if (message != nullptr) throw message;
  return 0;
}

bool read_double(const char* text, double* out) {
  if (text == nullptr) return false;
  ts::ScopedCLocale c_locale;
  return std::sscanf(text, "%lf", out) == 1;
}

// The real and imaginary texts of a big number (null when absent).
void big_texts(const sAnyval* big, const char** real, const char** imaginary) {
  *real = *imaginary = nullptr;
  const sAnyval* pair = as<sPair>(big)->_first;
  if (!is_kind(pair, APair)) return;
  if (is_kind(as<sPair>(pair)->_first, Str)) *real = as<sString>(as<sPair>(pair)->_first)->data.val;
  if (is_kind(as<sPair>(pair)->_second, Str))
    *imaginary = as<sString>(as<sPair>(pair)->_second)->data.val;
}

bool has_imaginary_part(const char* imaginary) {
  double d = 0;
  return imaginary != nullptr && read_double(imaginary, &d) && d != 0;
}

}  // namespace

int32_t integer_of_number(double x, const char* message) {
  const double a = std::fabs(x);
  if (a > 2147483647.0) return 0;
  if (std::isnan(a)) return fail(message);
  const double n = std::trunc(a + 1e-10);
  if (!(std::fabs(a - n) < 1e-10)) return fail(message);
  const auto whole = static_cast<int32_t>(n);
  return x < 0 ? -whole : whole;
}

int32_t parse_integer_text(const char* text, const char* message) {
  if (text == nullptr || std::strspn(text, "0123456789. -") != std::strlen(text))
    return fail(message);
  double x = 0;
  if (!read_double(text, &x)) return fail(message);
  return integer_of_number(x, message);
}

int32_t integer_of(const sAnyval* value, const char* message) {
  if (is_kind(value, Num)) {
    const scalar_val& z = as<sComplex>(value)->data;
    if (!(std::fabs(z.ip) < 1e-10)) return fail(message);
    return integer_of_number(z.rp, message);
  }
  if (is_kind(value, SymExpr)) return parse_integer_text(as<sSymbolicExpression>(value)->data.val, message);
  if (is_kind(value, BigComplex)) {
    const char *real = nullptr, *imaginary = nullptr;
    big_texts(value, &real, &imaginary);
    if (has_imaginary_part(imaginary)) return fail(message);
    return parse_integer_text(real, message);
  }
  return fail(message);
}

double number_of(const sAnyval* value, const char* message) {
  if (is_kind(value, Num) && std::fabs(as<sComplex>(value)->data.ip) < 1e-10)
    return as<sComplex>(value)->data.rp;
  return fail(message);
}

double number_from_text(const char* text, const char* message) {
  double x = 0;
  if (!read_double(text, &x)) return fail(message);
  return x;
}

double number_of_big(const sAnyval* value, const char* message) {
  if (!is_kind(value, BigComplex)) return fail(message);
  const char *real = nullptr, *imaginary = nullptr;
  big_texts(value, &real, &imaginary);
  if (has_imaginary_part(imaginary)) return fail(message);
  return number_from_text(real, message);
}

double bound_of(const sAnyval* value) {
  if (value == nullptr || is_pseudo_pointer(value)) return 0;
  switch (value->type) {
    case Num: {
      const scalar_val& z = as<sComplex>(value)->data;
      return std::fabs(z.ip) < 1e-10 ? z.rp : 0;
    }
    case BigComplex: return number_of_big(value, nullptr);
    case Str: return number_from_text(as<sString>(value)->data.val, nullptr);
    case SymExpr: return number_from_text(as<sSymbolicExpression>(value)->data.val, nullptr);
    default: return 0;
  }
}
