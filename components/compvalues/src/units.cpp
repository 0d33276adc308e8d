// Units of component data: scaling between unit systems, and values paired with units.
#include <cmath>
#include <cstring>

#include "compvalues/data_to_value.h"
#include "lwfc/text_cells.h"
#include "platform/com_object.h"
#include "values/views.h"

namespace compvalues {
namespace {

constexpr int32_t kSI = 4;
constexpr int32_t kUnscaledDimension = 4;

// SI's names of its base units, as the units class knows them.
const char* si_lookup_name(const char* name) {
  static const struct {
    const char* given;
    const char* looked_up;
  } kNames[] = {{"s", "sec"}, {"mol", "mole"}, {"A", "coul"}};
  for (const auto& n : kNames)
    if (std::strcmp(name, n.given) == 0) return n.looked_up;
  return name;
}

}  // namespace

double unit_factor(UnitLookup* units, int32_t from, int32_t to, const UnitPowers& exponents) {
  double factor = 1.0;
  if (units == nullptr) return factor;
  for (int32_t i = 0; i < 9; ++i) {
    const double e = exponents.dims[i];
    if (i == kUnscaledDimension || e == 0) continue;
    const char* name = units->base_unit_name(from, i);
    if (name == nullptr) continue;
    if (from == kSI) name = si_lookup_name(name);
    double magnitude = 1.0;
    if (!units->magnitude(to, name, magnitude)) magnitude = 1.0;
    factor *= std::pow(magnitude, e);
  }
  return factor;
}

HRESULT scale_data_object(ILWDataType* data, double factor) {
  if (data == nullptr) return E_POINTER;
  if (factor == 1.0) return S_OK;
  uint32_t dims = 0;
  if (FAILED(data->GetDims(&dims)) || dims == 0 || dims > 2) return E_INVALIDARG;
  size_t n = 1;
  if (dims == 2) {
    tagLWDATABOUNDS bounds[2] = {};
    if (FAILED(data->GetBounds(bounds))) return E_FAIL;
    const int64_t c = int64_t{bounds[0].lUBound} - bounds[0].lLBound + 1;
    const int64_t r = int64_t{bounds[1].lUBound} - bounds[1].lLBound + 1;
    if (r < 1 || c < 1) return E_INVALIDARG;
    n = static_cast<size_t>(r * c);
  }
  ts::ComPtr<ILWDataImag> imag;
  data->QueryInterface(ILWDataImag::iid, reinterpret_cast<void**>(&imag));
  double* re = nullptr;
  if (data->Lock(&re) != S_OK || re == nullptr) return E_ACCESSDENIED;
  double* im = nullptr;
  if (imag && (imag->Lock(&im) != S_OK || im == nullptr)) {
    data->Unlock();
    return E_ACCESSDENIED;
  }
  ts::ComPtr<ILWDataConv> conv;
  data->QueryInterface(ILWDataConv::iid, reinterpret_cast<void**>(&conv));
  char probe[2];
  for (size_t k = 0; k < n; ++k) {
    // Text cells (and references of wrappers) keep their bits.
    const bool text =
        std::isnan(re[k]) &&
        ((conv && SUCCEEDED(conv->ElementText(re[k], probe, 2))) || lwfc::is_text_cell(re[k]));
    if (!text) re[k] *= factor;
    if (im != nullptr) im[k] *= factor;
  }
  if (imag) imag->Unlock();
  data->Unlock();
  return S_OK;
}

sAnyval* read_output_with_units(ItsAllocator* gc, ILWDataType* data, int32_t engine_system,
                                UnitLookup* units, bool only_output) {
  if (data == nullptr) return nullptr;
  ts::ComPtr<ILWUnitData> unit_data;
  data->QueryInterface(ILWUnitData::iid, reinterpret_cast<void**>(&unit_data));
  int32_t data_system = 0;
  if (unit_data && FAILED(unit_data->GetExtra(&data_system))) data_system = 0;
  if (engine_system == 0 || data_system == 0) return read_data_object(gc, data, false);
  UnitPowers exponents{};
  for (int32_t i = 0; i < 9; ++i)
    if (FAILED(unit_data->GetDim(i, &exponents.dims[i]))) exponents.dims[i] = 0;
  if (data_system != engine_system)
    scale_data_object(data, unit_factor(units, data_system, engine_system, exponents));
  sAnyval* value = read_data_object(gc, data, false);
  if (value == nullptr) return nullptr;
  aUnit* unit = aUnit::mk(gc, exponents);
  if (unit == nullptr) return nullptr;
  aPair* pair =
      aPair::mk(gc, reinterpret_cast<Anyval*>(value), reinterpret_cast<Anyval*>(unit));
  if (pair == nullptr || !only_output) return reinterpret_cast<sAnyval*>(pair);
  return reinterpret_cast<sAnyval*>(aPair::mk(gc, reinterpret_cast<Anyval*>(pair), nullptr));
}

void give_input_unit(IUnknown* data, const UnitPowers& exponents, int32_t engine_system) {
  if (data == nullptr) return;
  ts::ComPtr<ILWUnitData> unit_data;
  if (FAILED(data->QueryInterface(ILWUnitData::iid, reinterpret_cast<void**>(&unit_data))) ||
      !unit_data)
    return;
  for (int32_t i = 0; i < 9; ++i) unit_data->SetDim(i, exponents.dims[i]);
  unit_data->SetExtra(engine_system);
}

}  // namespace compvalues
