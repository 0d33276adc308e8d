#include "whole_number.h"

#include <cmath>
#include <cstring>

#include "platform/c_locale.h"
#include "values/views.h"

namespace symbridge {
namespace {

int whole(double x) {
  if (!(std::fabs(x) <= 2147483647.0)) return 0;
  const double k = std::trunc(std::fabs(x) + 1e-10);
  if (std::fabs(std::fabs(x) - k) > 1e-10) return 0;
  return static_cast<int>(x < 0 ? -k : k);
}

}  // namespace

BigNumberTexts big_number_texts(const sAnyval* big) {
  const auto* texts = as<sPair>(as<sPair>(big)->_first);
  if (texts == nullptr) return {};
  return {as<sString>(texts->_first), as<sString>(texts->_second)};
}

int whole_number_of_text(const char* text) {
  if (text == nullptr || *text == '\0') return 0;
  for (const char* p = text; *p; ++p)
    if (!((*p >= '0' && *p <= '9') || *p == ' ' || *p == '-' || *p == '.')) return 0;
  char* end = nullptr;
  const double x = ts::crt_strtod(text, &end);
  if (end == text) return 0;
  return whole(x);
}

int whole_number(const sAnyval* value, bool symbolic_texts) {
  if (value == nullptr) return 0;
  switch (value->type) {
    case Num: {
      const scalar_val& z = as<sComplex>(value)->data;
      if (!(std::fabs(z.ip) < 1e-10)) return 0;
      return whole(z.rp);
    }
    case BigComplex: {
      const BigNumberTexts texts = big_number_texts(value);
      if (texts.imaginary != nullptr || texts.real == nullptr) return 0;
      return whole_number_of_text(texts.real->data.val);
    }
    case SymExpr:
      return symbolic_texts ? whole_number_of_text(as<sSymbolicExpression>(value)->data.val) : 0;
    default: return 0;
  }
}

}  // namespace symbridge
