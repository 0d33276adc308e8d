#include "builtin_conversions.h"

#include <cmath>
#include <cstring>

#include "platform/c_locale.h"
#include "rules/builtin_predicate.h"
#include "terms.h"
#include "values/errors.h"
#include "values/message_keys.h"
#include "valueops/matrix_literals.h"
#include "valuetemplates/template_chars.h"

namespace anylog {
namespace {

constexpr double TINY = 1e-10;
const char* const STRUCTURE_TEXT = "<STRUCTURE>";

// The text of a string or symbolic expression, else null.
const char* number_text(const sAnyval* v) {
  switch (kind_of(v)) {
    case Str: return as<sString>(v)->data.val;
    case SymExpr: return as<sSymbolicExpression>(v)->data.val;
    default: return nullptr;
  }
}

bool only_integer_characters(const char* text) {
  for (const char* p = text; *p != '\0'; ++p)
    if (!(*p >= '0' && *p <= '9') && *p != '.' && *p != ' ' && *p != '-') return false;
  return true;
}

// The number a text begins with, as "%lf" reads it.
std::optional<double> read_number(const char* text) {
  char* end = nullptr;
  const double d = ts::crt_strtod(text, &end);
  if (end == text) return std::nullopt;
  return d;
}

// A big number's number form when it has no imaginary part.
const sComplex* real_big_number(const sAnyval* v) {
  const auto* big = as<sPair>(v);
  if (kind_of(big->_first) == APair && as<sPair>(big->_first)->_second != nullptr)
    return nullptr;
  return kind_of(big->_second) == Num ? as<sComplex>(big->_second) : nullptr;
}

std::optional<int32_t> whole(double d) {
  if (std::isnan(d)) return std::nullopt;
  if (std::fabs(d) > 2147483647.0) return 0;
  const double nearest = std::round(d);
  if (std::fabs(d - nearest) > TINY) return std::nullopt;
  return static_cast<int32_t>(nearest);
}

}  // namespace

std::optional<int32_t> integer_of(const sAnyval* v) {
  switch (kind_of(v)) {
    case Num: {
      const scalar_val& z = as<sComplex>(v)->data;
      if (std::fabs(z.ip) >= TINY) return std::nullopt;
      return whole(z.rp);
    }
    case BigComplex:
      try {
        return integer_from_big_number(as<aBigComplex>(v), keys::MUST_BE_INTEGER);
      } catch (const char*) {
        return std::nullopt;
      }
    case Str:
    case SymExpr: {
      const char* text = number_text(v);
      if (text == nullptr || !only_integer_characters(text)) return std::nullopt;
      const std::optional<double> d = read_number(text);
      return d ? whole(*d) : std::nullopt;
    }
    default: return std::nullopt;
  }
}

std::optional<double> real_of(const sAnyval* v) {
  switch (kind_of(v)) {
    case Num: {
      const scalar_val& z = as<sComplex>(v)->data;
      if (std::fabs(z.ip) >= TINY) return std::nullopt;
      return z.rp;
    }
    case BigComplex: {
      const sComplex* z = real_big_number(v);
      if (z == nullptr) return std::nullopt;
      return z->data.rp;
    }
    case Str:
    case SymExpr: {
      const char* text = number_text(v);
      return text != nullptr ? read_number(text) : std::nullopt;
    }
    default: return std::nullopt;
  }
}

const char* text_of(const sAnyval* v) {
  if (v == structure_marker()) return nullptr;
  if (kind_of(v) == Id) return identifier_name(v);
  if (kind_of(v) != Str) return nullptr;
  const char* text = as<sString>(v)->data.val;
  if (text == nullptr || std::strcmp(text, STRUCTURE_TEXT) == 0) return nullptr;
  return text;
}

Anyval* make_real(ItsAllocator* gc, double value) {
  return reinterpret_cast<Anyval*>(make_number(gc, value, 0));
}

Anyval* make_identifier(ItsAllocator* gc, const std::string& name) {
  return reinterpret_cast<Anyval*>(aIdentifier::mk(gc, name.c_str()));
}

}  // namespace anylog
