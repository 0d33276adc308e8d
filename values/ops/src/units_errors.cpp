// The "incompatible units" error naming the two units it met.
#include <charconv>
#include <string>

#include "valueops/units_internal.h"
#include "values/message_keys.h"

namespace xfn_units {
namespace {

// The SI symbols of the nine base dimensions, in the order of the exponents.
constexpr const char* kBaseSymbols[9] = {"kg", "m", "s", "A", "K", "cd", "mol", "sr", "?"};

std::string exponent_text(double e) {
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, e);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string unit_symbols(const sUnit* u) {
  std::string text;
  if (u != nullptr && u != sUnitZero && !zero_marker(u)) {
    for (int d = 0; d < 9; ++d) {
      const double e = u->_powers.dims[d];
      if (e == 0.0) continue;
      if (!text.empty()) text += '*';
      text += kBaseSymbols[d];
      if (e != 1.0) text += '^' + exponent_text(e);
    }
  }
  return text.empty() ? "1" : text;
}

Anyval* incompatible_units(ItsAllocator* gc, const sUnit* a, const sUnit* b) {
  const std::string named = unit_symbols(a) + " and " + unit_symbols(b);
  return value_of(aError::mk(gc, keys::INCOMPATIBLE_UNITS, 0, 0, nullptr, named.c_str()));
}

}  // namespace xfn_units
