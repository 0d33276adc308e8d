#include <climits>
#include <cmath>
#include <cstring>

#include "core/core_units_class.h"
#include "platform/out_value.h"
#include "platform/registry.h"
#include "unit_tables.h"

namespace {

// Shared by every instance of the process.
struct UnitsState {
  size_t unit_cursor = 0;
  int32_t dimension_cursor = 0;
  const DimensionLanguage* language = nullptr;  // chosen at first use
  // The language of unit names, as read when the registry had seen `read_at` changes.
  const DimensionLanguage* names_language = nullptr;
  uint64_t read_at = 0;
};
UnitsState state;

constexpr const char* BASE_LETTERS[10] = {"M", "L", "T", "Q", "K", "C", "S", "", "Z", ""};

// The user's resource language: two letters of Preferences "ResourceLanguage", else "EN".
void read_language(char (&code)[3]) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Orvantis\\Tessary 11\\Preferences", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return;
  char buffer[3] = {};
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegQueryValueExA(key, "ResourceLanguage", nullptr, &type, reinterpret_cast<BYTE*>(buffer),
                       &size) == ERROR_SUCCESS &&
      type == REG_SZ && size == sizeof buffer && buffer[2] == '\0')
    std::memcpy(code, buffer, sizeof code);
  RegCloseKey(key);
}

const DimensionLanguage& current_language() {
  char code[3] = "EN";
  read_language(code);
  return dimension_language(code);
}

const DimensionLanguage& chosen_language() {
  if (state.language == nullptr) state.language = &current_language();
  return *state.language;
}

// The language as the registry holds it now: read again only after the registry changed
// (a unit name is asked for each unit of every answer shown).
const DimensionLanguage& followed_language() {
  const uint64_t changes = ts::registry_changes();
  if (state.names_language == nullptr || state.read_at != changes) {
    state.names_language = &current_language();
    state.read_at = changes;
  }
  return *state.names_language;
}

int32_t bisect(std::span<const UnitEntry> units, const char* name) {
  if (name == nullptr || units.empty()) return -1;
  if (units.size() == 1) return std::strcmp(name, units[0].name) == 0 ? 0 : -1;
  size_t low = 0, high = units.size() - 1;
  while (high != low + 1) {
    const size_t middle = (low + high) / 2;
    const int c = std::strcmp(name, units[middle].name);
    if (c == 0) return static_cast<int32_t>(middle);
    if (c > 0) {
      low = middle;
    } else {
      high = middle;
      if (middle == low) return -1;
    }
  }
  if (std::strcmp(name, units[high].name) == 0) return static_cast<int32_t>(high);
  if (std::strcmp(name, units[low].name) == 0) return static_cast<int32_t>(low);
  return -1;
}

int32_t linear(std::span<const UnitEntry> units, const char* name) {
  for (size_t i = 0; name != nullptr && i < units.size(); ++i)
    if (std::strcmp(units[i].name, name) == 0) return static_cast<int32_t>(i);
  return -1;
}

const UnitEntry* entry(int32_t system, int32_t index) {
  const std::span<const UnitEntry> units = unit_table(system);
  return index >= 0 && static_cast<size_t>(index) < units.size() ? &units[index] : nullptr;
}

// From the cursor on, the first unit of the dimension (any unit for 0); the cursor stays there.
const char* unit_from_cursor(int32_t system, int32_t dimension) {
  const std::span<const UnitEntry> units = unit_table(system);
  for (; state.unit_cursor < units.size(); ++state.unit_cursor)
    if (dimension == 0 || units[state.unit_cursor].dimension == dimension)
      return units[state.unit_cursor].name;
  return nullptr;
}

// The code of an exponent, or NO_CODE when no unit can have it.
constexpr int32_t NO_CODE = INT32_MIN;
int32_t code_of_exponent(double x) {
  constexpr double EPSILON = 2.220446049250313e-16;
  const double n = std::floor(x + 0.1);
  if (std::fabs(x - n) <= EPSILON && std::fabs(n) <= 16000000) return static_cast<int32_t>(n);
  const double y = 2 * x;
  const double m = std::floor(y + 0.1);
  if (std::fabs(y - m) <= EPSILON && std::fabs(m) <= 16000000) {
    if (m == -3) return 6000;
    if (m == -1) return 5000;
    if (m == 1) return 3000;
    if (m == 3) return 4000;
  }
  return NO_CODE;
}

}  // namespace

void reset_core_units_state() { state = UnitsState{}; }

HRESULT CoreUnits::find_built_in_unit(int32_t system, const char* name, int32_t* index) {
  return ts::hand_out(index, bisect(unit_table(system), name));
}

HRESULT CoreUnits::getsunit(int32_t system, const char* name, sUnit* unit, double* magnitude) {
  const UnitEntry* found = entry(system, bisect(unit_table(system), name));
  if (found == nullptr || unit == nullptr || magnitude == nullptr) return S_FALSE;
  for (int i = 0; i < 9; ++i) unit->_powers.dims[i] = exponent_of_code(found->exponents[i]);
  *magnitude = found->magnitude;
  return S_OK;
}

HRESULT CoreUnits::find_unit(int32_t system, int32_t index, const char** name) {
  return get_unit_string_from_number(system, index, name);
}

HRESULT CoreUnits::get_unit_string_from_number(int32_t system, int32_t index,
                                               const char** name) {
  if (name == nullptr) return E_POINTER;
  const UnitEntry* found = entry(system, index);
  *name = found != nullptr ? found->name : nullptr;
  return found != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT CoreUnits::get_what_dim(int32_t system, int32_t index, int32_t* dimension) {
  if (dimension == nullptr) return E_POINTER;
  const UnitEntry* found = entry(system, index);
  *dimension = found != nullptr ? found->dimension : 0;
  return found != nullptr ? S_OK : E_INVALIDARG;
}

HRESULT CoreUnits::get_unit_number_of_string(int32_t system, const char* name, int32_t* index) {
  if (index == nullptr) return E_POINTER;
  const int32_t found = linear(unit_table(system), name);
  *index = found >= 0 ? found : 0;
  return S_OK;
}

HRESULT CoreUnits::get_first_unit(int32_t system, int32_t dimension, const char** name) {
  if (name == nullptr) return E_POINTER;
  state.unit_cursor = 0;
  *name = unit_from_cursor(system, dimension);
  return S_OK;
}

HRESULT CoreUnits::get_next_unit(int32_t system, int32_t dimension, const char** name) {
  if (name == nullptr) return E_POINTER;
  ++state.unit_cursor;
  *name = unit_from_cursor(system, dimension);
  return S_OK;
}

HRESULT CoreUnits::get_default_unit_dim(int32_t system, int32_t dimension, int32_t check_far,
                                        int32_t* index) {
  if (index == nullptr) return E_POINTER;
  *index = 0;
  if (dimension < 0 || dimension >= DIMENSION_COUNT) return S_OK;
  const char* name = default_unit(system, chosen_language().names[dimension]);
  if (*name == '\0') {
    if (!check_far) return S_OK;
    get_first_unit(system, dimension, &name);
  }
  const int32_t found = linear(unit_table(system), name);
  *index = found >= 0 ? found : 0;
  return S_OK;
}

HRESULT CoreUnits::ScanForUnit(int32_t system, const sUnit* unit, const char** name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (unit == nullptr) return S_OK;
  int32_t codes[9];
  for (int i = 0; i < 9; ++i)
    if ((codes[i] = code_of_exponent(unit->_powers.dims[i])) == NO_CODE) return S_OK;
  for (const UnitEntry& u : unit_table(system)) {
    if (u.display != 1 || u.magnitude != 1.0) continue;
    if (std::equal(std::begin(codes), std::end(codes), std::begin(u.exponents))) {
      *name = u.name;
      break;
    }
  }
  return S_OK;
}

HRESULT CoreUnits::NameForUnit(int32_t system, int32_t base_dimension, const char** name) {
  if (name == nullptr) return E_POINTER;
  *name = nullptr;
  if (base_dimension < 0 || base_dimension > 9) return S_OK;
  if (system == NO_UNITS) {
    *name = BASE_LETTERS[base_dimension];
    return S_OK;
  }
  const DimensionLanguage& language = followed_language();
  const int32_t row = language.base_map[base_dimension];
  if (row == 0) return S_OK;
  const char* unit = default_unit(system, language.names[row]);
  if (*unit != '\0') *name = unit;
  return S_OK;
}

HRESULT CoreUnits::findWhatDim(int32_t system, const double* exponents, int32_t* dimension) {
  if (dimension == nullptr || exponents == nullptr) return E_POINTER;
  const std::span<const UnitEntry> units = unit_table(system);
  for (size_t k = units.size(); k-- > 0;) {
    bool same = true;
    for (int i = 0; i < 9 && same; ++i) same = units[k].exponents[i] == exponents[i];
    if (same) {
      *dimension = units[k].dimension;
      return S_OK;
    }
  }
  return S_FALSE;
}

HRESULT CoreUnits::get_first_dim(const char** name) {
  if (name == nullptr) return E_POINTER;
  state.dimension_cursor = 0;
  *name = chosen_language().names[0];
  return S_OK;
}

HRESULT CoreUnits::get_next_dim(const char** name) {
  if (name == nullptr) return E_POINTER;
  if (state.dimension_cursor < DIMENSION_COUNT) ++state.dimension_cursor;
  *name = state.dimension_cursor < DIMENSION_COUNT ? chosen_language().names[state.dimension_cursor]
                                                   : nullptr;
  return S_OK;
}
