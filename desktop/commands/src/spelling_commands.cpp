// The spelling check of the worksheet in the view.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheettext/spell_check_walker.h"

namespace desk::parts {

using namespace rules;

CommandState rule_check_spelling(const CommandContext& c) { return idle_and(c.view != nullptr && region_count(c) > 0); }

bool run_check_spelling(CommandContext& c) {
  if (c.view == nullptr) return false;
  spell_check_document(c.view);
  return true;
}

}  // namespace desk::parts
