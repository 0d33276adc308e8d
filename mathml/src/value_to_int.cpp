#include "value_to_int.h"

#include <cmath>
#include <cstring>

#include "platform/c_locale.h"
#include "valuehelpers/value_kinds.h"

namespace mathml {
namespace {

constexpr double WHOLE_TOLERANCE = 1e-10;
constexpr double INT_LIMIT = 2147483647.0;

}  // namespace

int32_t value_to_int(double x) {
  if (!(std::fabs(x) <= INT_LIMIT)) return 0;
  const double whole = std::nearbyint(x);
  if (std::fabs(x - whole) > WHOLE_TOLERANCE) return 0;
  return static_cast<int32_t>(whole);
}

int32_t value_to_int(const char* text) {
  if (text == nullptr || text[0] == '\0') return 0;
  if (std::strspn(text, "0123456789 -.") != std::strlen(text)) return 0;
  char* end = nullptr;
  const double x = ts::crt_strtod(text, &end);
  if (end == text) return 0;
  return value_to_int(x);
}

int32_t value_to_int(const sAnyval* value) {
  if (value == nullptr || is_pseudo_pointer(value)) return 0;
  switch (value->type) {
    case Num: {
      const scalar_val& z = as<sComplex>(value)->data;
      return std::fabs(z.ip) < WHOLE_TOLERANCE ? value_to_int(z.rp) : 0;
    }
    case BigComplex: {
      const sAnyval* texts = as<sPair>(value)->_first;
      if (!is_kind(texts, APair)) return 0;
      const auto* pair = as<sPair>(texts);
      if (pair->_second != nullptr || !is_kind(pair->_first, Str)) return 0;
      return value_to_int(as<sString>(pair->_first)->data.val);
    }
    case SymExpr: return value_to_int(as<sSymbolicExpression>(value)->data.val);
    default: return 0;
  }
}

}  // namespace mathml
