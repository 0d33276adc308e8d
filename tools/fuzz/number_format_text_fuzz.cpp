// The text forms of number formats: global format texts (with dimension names), local format
// commands and dimension-name commands. Any text leaves every field in its range, and a
// format read from a text formats numbers without fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "display/dim_format.h"
#include "display/number_text.h"
#include "display/numerical_format.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* c = text.c_str();
  for (const bool configuration : {false, true}) {
    set_reading_configuration(configuration);
    NumericalFormat f;
    dim_format dims;
    const int n = f.SetGlobalNumericalFormat(c, &dims);
    require(n >= 0 && n <= 16);
    require(f.GetThreshold() <= 15 && f.GetDisplayPrecision() <= 15 && f.GetViewAsMatrix() <= 2);
    require(f.GetComplexTol() <= 63 && f.GetZeroTol() <= 63 && f.GetTrailingZeros() <= 1);
    dims.set_dimension_names_cmd(c);
    dims.set_si_dimension_names_cmd(c);
    char names[400];
    dims.get_current_si_dimension_names(names, sizeof names);
    dim_format again;
    again.set_si_dimension_names_cmd(names);
    for (int i = 0; i < 9; ++i) require(std::string(dims.get_dimension_name(i)).size() <= 40);

    int fields = 0;
    const uint32_t word = parse_local_format(c, 0, &fields);
    require(fields >= 0 && fields <= 6 && (word & 0x80000000u) == 0);
    NumericalFormat local;
    local.SetFormat(word);
    for (const NumericalFormat* format : {&f, &local})
      for (const double x : {0.0, -1234.5678, 1e300, 3e-310}) {
        ComplexParts parts;
        format_complex_parts(parts, format, x, -x, false);
        require(std::string(parts.real.mantissa).size() < sizeof parts.real.mantissa);
      }
  }
  set_reading_configuration(false);
  reset_imaginary_unit_letter();
  return 0;
}
