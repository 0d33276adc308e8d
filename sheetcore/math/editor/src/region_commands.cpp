#include "sheetmath/region_commands.h"

#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"
#include "values/records.h"
#include "values/solve_state.h"

bool solver_option_words(eqRegion& eq, uint32_t words[2]) {
  const tree* solve = find_solve_name(eq.get_eqn());
  if (solve == nullptr) return false;
  words[0] = static_cast<uint32_t>(solve->options);
  words[1] = static_cast<uint32_t>(solve->option_value);
  return true;
}

bool set_solver_option_words(eqRegion& eq, const uint32_t words[2]) {
  tree* solve = find_solve_name(eq.get_eqn());
  if (solve == nullptr) return false;
  solve->options = (solve->options & ~uintptr_t{0xFFFFFFFFu}) | words[0];
  solve->option_value = static_cast<int32_t>(words[1]);
  eq.UpdateGetAnswerInvalidate();
  return true;
}

const char* solver_report(eqRegion& eq) {
  const tree* solve = find_solve_name(eq.get_eqn());
  return solve != nullptr && solve->solve_state != nullptr ? solve->solve_state->report : nullptr;
}

bool scalar_answer(const eqRegion& eq, double& real, double& imaginary) {
  const sAnyval* a = eq.GetNumericalAnswer();
  if (a == nullptr || is_pseudo_pointer(a) || a->type != Num) return false;
  const auto* number = reinterpret_cast<const sComplex*>(a);
  real = number->data.rp;
  imaginary = number->data.ip;
  return true;
}

void clear_custom_operator_bits(eqRegion& eq) {
  ClearCustomOperatorBits(eq.get_eqn());
  eq.pack_and_invalidate(1);
}
