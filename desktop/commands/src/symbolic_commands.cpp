// The Symbolics menu: each command applies its operation to the current equation's expression
// or selection through the worksheet's symbolic kernel; evaluation to a number of digits and the
// series ask their number first.
#include <optional>
#include <string>

#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/tessary_doc.h"
#include "sheetdialogs/symbolic_command.h"
#include "sheetmath/eq_region.h"

namespace desk::parts {

CommandState rule_symbolic(const CommandContext& c, SymbolicGroup group) {
  using namespace rules;
  eqRegion* eq = current_math(c);
  if (c.view == nullptr || !engine_ready(c) || eq == nullptr || level(c) > 1) return idle_and(false);
  switch (group) {
    case SymbolicGroup::expression:
      return idle_and(eq->current_expr_is_graphic() == 0 && eq->check_selection_for_maple() == 0);
    case SymbolicGroup::variable:
      return idle_and(eq->current_node_is_name() != 0);
    case SymbolicGroup::transform:
      return idle_and(eq->current_node_is_name() != 0 || eq->current_node_is_number() != 0);
    case SymbolicGroup::matrix:
      return idle_and(eq->current_expr_is_matrix() != 0);
  }
  return idle_and(false);
}

bool run_symbolic(CommandContext& c, int command) {
  docDocument* d = rules::core(c);
  if (d == nullptr) return false;
  CommandTarget* target = c.target;
  return symdlg::run_symbolic_command(*d, command, [target](symdlg::SymbolicAsk kind) -> std::optional<std::string> {
    if (target == nullptr) return std::nullopt;
    return target->ask_symbolic_number(kind == symdlg::SymbolicAsk::digits);
  });
}

}  // namespace desk::parts
