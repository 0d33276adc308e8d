#include "drawing/unit_kinds.h"

#include <cmath>

namespace drawing {
namespace {

// Exponents in the order M, L, T, Q, K, J, N, base dimension 7, base dimension 8.
constexpr UnitRow kUnitKindRows[LAST_UNIT_KIND + 1] = {
    UnitRow{0, 0, 0, 0, 0, 0, 0, 0, 0},  // 0
    UnitRow{0, 1, 0, 0, 0, 0, 0, 0, 0},  // 1
    UnitRow{0, 0, 0, 0, 0, 0, 0, 0, 0},  // 2
    UnitRow{1, 0, 0, 0, 0, 0, 0, 0, 0},  // 3
    UnitRow{0, 0, 1, 0, 0, 0, 0, 0, 0},  // 4
    UnitRow{0, 0, 0, 0, 1, 0, 0, 0, 0},  // 5
    UnitRow{0, 0, 0, 1, 0, 0, 0, 0, 0},  // 6
    UnitRow{0, 0, 0, 0, 0, 1, 0, 0, 0},  // 7
    UnitRow{0, 0, 0, 0, 0, 0, 1, 0, 0},  // 8
    UnitRow{0, 0, 0, 0, 0, 0, 0, 1, 0},  // 9
    UnitRow{0, 0, -2, 0, 0, 0, 0, 0, 0},  // 10
    UnitRow{1, 2, -1, 0, 0, 0, 0, 0, 0},  // 11
    UnitRow{0, 0, -1, 0, 0, 0, 0, 0, 0},  // 12
    UnitRow{0, 2, 0, 0, 0, 0, 0, 0, 0},  // 13
    UnitRow{1, -2, -2, 0, 0, 0, 0, 0, 0},  // 14
    UnitRow{0, 0, 0, 0, -1, 0, 0, 0, 0},  // 15
    UnitRow{1, -3, 0, 0, 0, 0, 0, 0, 0},  // 16
    UnitRow{-1, -2, 4, 2, 0, 0, 0, 0, 0},  // 17
    UnitRow{-1, -2, 3, 2, 0, 0, 0, 0, 0},  // 18
    UnitRow{1, 1, -3, 1, 0, 0, 0, 0, 0},  // 19
    UnitRow{1, 2, -2, -2, 0, 0, 0, 0, 0},  // 20
    UnitRow{1, 2, -3, -1, 0, 0, 0, 0, 0},  // 21
    UnitRow{1, 2, -3, -2, 0, 0, 0, 0, 0},  // 22
    UnitRow{1, 2, -2, 0, 0, 0, 0, 0, 0},  // 23
    UnitRow{1, 2, -2, 0, -1, 0, 0, 0, 0},  // 24
    UnitRow{1, 1, -3, 0, -1, 0, 0, 0, 0},  // 25
    UnitRow{1, 1, -2, 0, 0, 0, 0, 0, 0},  // 26
    UnitRow{1, -1, -2, 0, 0, 0, 0, 0, 0},  // 27
    UnitRow{1, 0, -2, 0, 0, 0, 0, 0, 0},  // 28
    UnitRow{0, 0, -1, 0, 0, 0, 0, 0, 0},  // 29
    UnitRow{0, 2, -2, 0, -1, 0, 0, 0, 0},  // 30
    UnitRow{1, 0, -3, 0, 0, 0, 0, 0, 0},  // 31
    UnitRow{1, 1, -3, 0, 0, 0, 0, 0, 0},  // 32
    UnitRow{1, -1, -3, 0, 0, 0, 0, 0, 0},  // 33
    UnitRow{0, -2, 0, 0, 0, 1, 0, 1, 0},  // 34
    UnitRow{0, 1, -2, 0, 0, 0, 0, 0, 0},  // 35
    UnitRow{0, 1, 0, 0, 0, 0, 0, 0, 0},  // 36
    UnitRow{0, 1, -1, 0, 0, 0, 0, 0, 0},  // 37
    UnitRow{0, 0, 0, 0, 0, 1, 0, 0, 0},  // 38
    UnitRow{0, -1, 0, 1, 0, 0, 0, 0, 0},  // 39
    UnitRow{1, 2, -2, -1, 0, 0, 0, 0, 0},  // 40
    UnitRow{1, 0, -2, -1, 0, 0, 0, 0, 0},  // 41
    UnitRow{1, 0, -1, 0, 0, 0, 0, 0, 0},  // 42
    UnitRow{1, 2, 0, 0, 0, 0, 0, 0, 0},  // 43
    UnitRow{1, -2, 0, 0, 0, 0, 0, 0, 0},  // 44
    UnitRow{1, -1, 0, 0, 0, 0, 0, 0, 0},  // 45
    UnitRow{1, 1, -1, 0, 0, 0, 0, 0, 0},  // 46
    UnitRow{0, -1, 0, 0, 0, 0, 0, 0, 0},  // 47
    UnitRow{1, 2, -3, 0, 0, 0, 0, 0, 0},  // 48
    UnitRow{0, 0, 1, 1, 0, 0, 0, 0, 0},  // 49
    UnitRow{1, 2, -3, 0, 0, 0, 0, -1, 0},  // 50
    UnitRow{-1, -1, 2, 0, 0, 0, 0, 0, 0},  // 51
    UnitRow{0, 4, 0, 0, 0, 0, 0, 0, 0},  // 52
    UnitRow{1, 1, -3, 0, -1, 0, 0, 0, 0},  // 53
    UnitRow{1, -1, -1, 0, 0, 0, 0, 0, 0},  // 54
    UnitRow{0, 2, -1, 0, 0, 0, 0, 0, 0},  // 55
    UnitRow{0, 3, 0, 0, 0, 0, 0, 0, 0},  // 56
    UnitRow{0, 3, -1, 0, 0, 0, 0, 0, 0},  // 57
    UnitRow{0, 0, 0, 0, 0, 0, 0, 0, 0},  // 58
};

}  // namespace

std::optional<UnitRow> unit_kind_row(int32_t kind) {
  if (kind < 0 || kind > LAST_UNIT_KIND) return std::nullopt;
  return kUnitKindRows[kind];
}

int32_t dimension_unit_kind(int32_t dimension_type) { return dimension_type == 3 || dimension_type == 7 ? 2 : 1; }

bool units_match(const std::array<double, 9>& exponents, int32_t kind) {
  double sum = 0;
  for (double e : exponents) sum += std::fabs(std::trunc(e));
  if (sum == 0) return true;
  const std::optional<UnitRow> row = unit_kind_row(kind);
  if (!row) return false;
  for (size_t i = 0; i < 9; ++i)
    if (exponents[i] != static_cast<double>((*row)[i])) return false;
  return true;
}

}  // namespace drawing
