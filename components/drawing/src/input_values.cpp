#include "input_values.h"

#include <cmath>

#include "drawing/drawing_texts.h"
#include "platform/class_table.h"
#include "values/core_units_interface.h"

namespace drawing {
namespace {

ts::ComPtr<ILWUnitData> drawing_unit_data_of(const CLWDataValue& value) {
  ts::ComPtr<ILWUnitData> units;
  if (value.Get() != nullptr)
    value.Get()->QueryInterface(ILWUnitData::iid, reinterpret_cast<void**>(&units));
  return units;
}

// The magnitude in SI of the default unit that `system` has for base dimension i; false when a
// call does not answer.
// The units class is reached through this module's view of its interface, which the vptr check
// of the sanitizer cannot match with the engine's class.
__attribute__((no_sanitize("vptr"))) bool si_magnitude_of_base(IUnknown& unknown, int32_t system, int32_t count, int32_t i, double& magnitude) {
  auto& units = static_cast<ICoreUnits&>(unknown);
  std::vector<double> exponents(static_cast<size_t>(count), 0.0);
  exponents[static_cast<size_t>(i)] = 1.0;
  int32_t dimension = -1;
  int32_t unit = -1;
  const char* name = nullptr;
  if (units.findWhatDim(system, exponents.data(), &dimension) != S_OK) return false;
  if (FAILED(units.get_default_unit_dim(system, dimension, 1, &unit))) return false;
  if (FAILED(units.find_unit(system, unit, &name)) || name == nullptr) return false;
  sUnit record{};
  return units.getsunit(SI_SYSTEM, name, &record, &magnitude) == S_OK;
}

}  // namespace

bool receive_drawing_input(CLWInPorts& ports, int32_t n, CLWDataValue& value, std::string& message) {
  if (!ports.Recv(n, value)) {
    message = TEXT_NO_DATA;
    return false;
  }
  if (!value.IsValid() || value.Rows() < 1 || value.Columns() < 1) {
    message = TEXT_NO_VALID_DATA;
    return false;
  }
  if (value.IsMatrix()) {
    message = TEXT_MATRIX_INPUT;
    return false;
  }
  if (value.IsString(0, 0)) {
    message = TEXT_STRING_INPUT;
    return false;
  }
  if (value.IsComplex()) {
    message = TEXT_COMPLEX_INPUT;
    return false;
  }
  return true;
}

bool drawing_unit_factor(const CLWDataValue& value, double& factor, std::string& message) {
  factor = 1.0;
  const ts::ComPtr<ILWUnitData> data = drawing_unit_data_of(value);
  int32_t system = 0;
  int32_t count = 0;
  if (!data || FAILED(data->GetDimCount(&count)) || count < 0 || count > 9) {
    message = TEXT_UNIT_DATA;
    return false;
  }
  if (FAILED(data->GetExtra(&system))) system = 0;
  std::array<double, 9> exponents{};
  for (int32_t i = 0; i < count; ++i)
    if (FAILED(data->GetDim(i, &exponents[static_cast<size_t>(i)]))) exponents[static_cast<size_t>(i)] = 0;
  void* made = nullptr;
  if (FAILED(ts::create_object(PROGID_CoreUnits9_Independent, ICoreUnits::iid, &made)) || made == nullptr) {
    message = TEXT_UNIT_DATA;
    return false;
  }
  // The interface pointer is held as the IUnknown it starts with.
  ts::ComPtr<IUnknown> units;
  units.Attach(static_cast<IUnknown*>(static_cast<ICoreUnits*>(made)));
  for (int32_t i = 0; i < count; ++i) {
    const double e = exponents[static_cast<size_t>(i)];
    if (i == 4 || e == 0) continue;  // temperatures pass unconverted
    double magnitude = 1.0;
    if (!si_magnitude_of_base(*units, system, count, i, magnitude)) {
      message = TEXT_UNIT_CALL;
      return false;
    }
    factor *= std::pow(magnitude, e);
  }
  return true;
}

std::array<double, 9> drawing_value_exponents(const CLWDataValue& value) {
  std::array<double, 9> exponents{};
  for (int32_t i = 0; i < 9; ++i)
    if (!value.GetUnit(i, exponents[static_cast<size_t>(i)])) exponents[static_cast<size_t>(i)] = 0;
  return exponents;
}

}  // namespace drawing
