// Error values made by a program ("error", "-mkError2") and the 32-bit range tests.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "valueops/engine_support_values.h"
#include "valuehelpers/text_parsing.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/engine_support.h"

using xfn_support::is_kind;
using xfn_support::kind_of;

namespace {

constexpr double INT32_MAGNITUDE = 2147483647.0;
constexpr double WHOLE_TOLERANCE = 1e-10;

// The whole number x stands for, or 0 (not within 1e-10 of one, or beyond +-2147483647).
// Quiet comparisons: these functions run without a guard, so a NaN must raise no flag.
int32_t whole_or_zero(double x) {
  const double w = std::round(x);
  if (!std::islessequal(std::fabs(x - w), WHOLE_TOLERANCE) ||
      !std::islessequal(std::fabs(w), INT32_MAGNITUDE))
    return 0;
  return static_cast<int32_t>(w);
}

// A text read as "%lf" reads it (leading blanks, an optional sign, a decimal number), in
// the C locale; false when no number starts the text.
bool read_number(const char* text, double& out) {
  if (text == nullptr) return false;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\f' ||
         *text == '\v')
    ++text;
  if (*text == '+') ++text;
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr != text;
}

int32_t whole_number_of_text(const char* text) {
  double x = 0;
  return read_number(text, x) ? whole_or_zero(x) : 0;
}

const char* message_of(const Anyval* v) {
  if (is_kind(v, Id)) {
    const char* name = as<aIdentifier>(v)->name();
    if (name != nullptr) return name;
  } else if (is_kind(v, Str) && as<sString>(v)->data.val != nullptr) {
    return as<sString>(v)->data.val;
  }
  return keys::UNKNOWN_ERROR;
}

}  // namespace

int32_t whole_number_of(const Anyval* v) {
  switch (kind_of(v)) {
    case Num: {
      const scalar_val& z = as<sComplex>(v)->data;
      return std::isless(std::fabs(z.ip), WHOLE_TOLERANCE) ? whole_or_zero(z.rp) : 0;
    }
    case BigComplex: {
      const sAnyval* texts = as<sPair>(v)->_first;
      if (!is_kind(texts, APair)) return 0;
      const auto* pair = reinterpret_cast<const sPair*>(texts);
      if (pair->_second != nullptr || !is_kind(pair->_first, Str)) return 0;
      return whole_number_of_text(reinterpret_cast<const sString*>(pair->_first)->data.val);
    }
    case SymExpr: {
      const char* text = as<sSymbolicExpression>(v)->data.val;
      return plain_numeric_text(text) ? whole_number_of_text(text) : 0;
    }
    default:
      return 0;
  }
}

aError* tsError(XfnCallContext* ctx, aString* message) { return mkError(ctx, message, 0, 0); }

Anyval* tsError(XfnCallContext* ctx, Anyval* message) {
  if (is_kind(message, Str)) return reinterpret_cast<Anyval*>(tsError(ctx, as<aString>(message)));
  return error_value(ctx, keys::MUST_BE_STRING);
}

Anyval* mkError2(XfnCallContext* ctx, Anyval* message, Anyval* location, Anyval* argno) {
  return reinterpret_cast<Anyval*>(aError::mk(ctx->gc, message_of(message),
                                              whole_number_of(location), whole_number_of(argno),
                                              nullptr, nullptr));
}

int IntTooLarge(double x) { return std::isgreater(x, INT32_MAGNITUDE) ? 1 : 0; }
int IntTooSmall(double x) { return std::isless(x, -INT32_MAGNITUDE - 1) ? 1 : 0; }

Anyval* IntTooLarge(XfnCallContext* ctx, Anyval* v) {
  if (!is_kind(v, Num)) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
  return xfn_support::new_truth(ctx, IntTooLarge(as<sComplex>(v)->data.rp) != 0);
}

Anyval* IntTooSmall(XfnCallContext* ctx, Anyval* v) {
  if (!is_kind(v, Num)) return error_value(ctx, keys::NON_SCALAR_VALUE, 1);
  return xfn_support::new_truth(ctx, IntTooSmall(as<sComplex>(v)->data.rp) != 0);
}
