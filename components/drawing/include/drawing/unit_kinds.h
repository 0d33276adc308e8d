// The physical kinds the drawing program gives its variables (unit kinds 0 to 58) as exponents
// of the nine base dimensions, and the kind of a dimension by its dimension type.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace drawing {

using UnitRow = std::array<int32_t, 9>;

inline constexpr int32_t LAST_UNIT_KIND = 58;

// The row of a unit kind; nullopt for a kind outside the table.
std::optional<UnitRow> unit_kind_row(int32_t kind);

// Dimension types 3 and 7 are angular (kind 2), all others linear (kind 1).
int32_t dimension_unit_kind(int32_t dimension_type);

// True when a value of these exponents may be written to a target of `kind`: a dimensionless
// value (integer parts all 0) always, otherwise the exponents must equal the kind's row. A kind
// outside the table takes dimensionless values only.
bool units_match(const std::array<double, 9>& exponents, int32_t kind);

}  // namespace drawing
