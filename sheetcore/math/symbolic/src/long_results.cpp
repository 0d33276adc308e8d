#include "sheetmath/long_results.h"

#include "sheetcore/long_results.h"

bool has_too_long_part(sAnyval* answer, const SymbolicValueConversion& convert, bool walk_matrices) {
  const auto through = [](const sAnyval* symbolic, void* context) -> const sAnyval* {
    const auto& c = *static_cast<const SymbolicValueConversion*>(context);
    return c ? c(const_cast<sAnyval*>(symbolic)) : nullptr;
  };
  return first_too_long_part(answer, walk_matrices, through, const_cast<SymbolicValueConversion*>(&convert)) !=
         nullptr;
}
