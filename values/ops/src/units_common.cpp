// Rules that ask for one common unit: EqDims, EqDimsDimless, DimsLikeRound and the unit of a
// matrix literal.
#include <cmath>

#include "valueops/units_internal.h"
#include "valuehelpers/value_casts.h"
#include "values/message_keys.h"
#include "valueops/units.h"

using namespace xfn_units;

namespace {

// The exponents agree within the snapping distance.
bool close_powers(const sUnit* a, const sUnit* b) {
  for (int k = 0; k < 9; ++k)
    if (!(std::fabs(a->_powers.dims[k] - b->_powers.dims[k]) < kSnap)) return false;
  return true;
}

// A list in first place stands for its one element, or for the common unit of its elements.
// Gives null when it has none (then the caller's checks report the list itself).
Anyval* list_replacement(XfnCallContext* ctx, Anyval* list) {
  const sCons* cell = as<sList>(list)->_list;
  if (cell == nullptr) return nullptr;
  Anyval* running = static_cast<Anyval*>(cell->_hd);
  if (cell->_tl == nullptr) return running;
  for (cell = cell->_tl; cell != nullptr; cell = cell->_tl) {
    if (!is_unit(running)) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, list, 1);
    running = EqDims(ctx, running, static_cast<Anyval*>(cell->_hd));
  }
  return is_unit(running) ? running : patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, list, 1);
}

}  // namespace

Anyval* EqDims(XfnCallContext* ctx, int32_t count, Anyval** args) {
  if (count <= 0) return value_of(sUnitZero);
  bool all_same = true;
  for (int32_t k = 1; k < count && all_same; ++k) all_same = args[k] == args[0];
  if (all_same) return args[0];

  if (kind_of(args[0]) == List) {
    if (Anyval* replacement = list_replacement(ctx, args[0])) {
      if (kind_of(replacement) == Err) return replacement;
      args[0] = replacement;
    }
  }
  if (!is_unit(args[0])) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, args[0], 1);

  aUnit* reference = nullptr;
  for (int32_t k = 0; k < count; ++k) {
    if (!is_unit(args[k])) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, args[k], k + 1);
    aUnit* u = unit_view(args[k]);
    if (indeterminate(u)) continue;
    if (reference == nullptr) {
      reference = u;
    } else if (u != reference && !close_powers(u, reference)) {
      return incompatible_units(ctx->gc, reference, u);
    }
  }
  return reference != nullptr ? value_of(reference) : args[count - 1];
}

Anyval* EqDims(XfnCallContext* ctx, Anyval* a, Anyval* b) {
  Anyval* args[2] = {a, b};
  return EqDims(ctx, 2, args);
}

Anyval* EqDimsDimless(XfnCallContext* ctx, int32_t count, Anyval** args) {
  Anyval* first = count > 0 ? args[0] : nullptr;
  if (!is_unit(first)) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, first, 1);
  for (int32_t k = 1; k < count; ++k) {
    if (!is_unit(args[k])) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, args[k], k + 1);
    if (!same_powers(unit_view(args[k]), unit_view(args[k - 1])))
      return incompatible_units(ctx->gc, unit_view(args[k - 1]), unit_view(args[k]));
  }
  return value_of(fresh_dimensionless(ctx->gc));
}

Anyval* DimsLikeRound(XfnCallContext* ctx, int32_t count, Anyval** args) {
  Anyval* first = count > 0 ? args[0] : nullptr;
  if (!is_unit(first)) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, first, 1);
  for (int32_t k = 1; k < count; ++k) {
    if (!is_unit(args[k])) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, args[k], k + 1);
    if (!dimensionless(unit_view(args[k])))
      return patched(ctx, keys::MUST_BE_DIMENSIONLESS, args[k], k + 1);
  }
  return first;
}

Anyval* DimsLikemkMatrix(XfnCallContext* ctx, int32_t count, Anyval** args) {
  Anyval* first = count > 0 ? args[0] : nullptr;
  if (!is_unit(first)) return patched(ctx, keys::MUST_BE_A_UNIT_CAPITAL, first, 1);
  for (int32_t k = 1; k < count; ++k)
    if (!is_unit(args[k])) return error_value(ctx->gc, keys::INCOMPATIBLE_UNITS);
  // Rows and columns (a literal without elements is never made; it checks what it has).
  for (int32_t k = 0; k < count && k < 2; ++k)
    if (!dimensionless(unit_view(args[k]))) return error_value(ctx->gc, keys::MUST_BE_DIMENSIONLESS, 1);

  aUnit* result = nullptr;
  for (int32_t k = 2; k < count; ++k) {
    aUnit* u = unit_view(args[k]);
    if (indeterminate(u) || zero_marker(u)) continue;
    if (result == nullptr)
      result = u;
    else if (!same_powers(u, result))
      return incompatible_units(ctx->gc, result, u);
  }
  return value_of(result != nullptr ? result : sUnitZero);
}
