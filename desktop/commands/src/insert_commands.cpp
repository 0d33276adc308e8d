// The worksheet view's insert commands: plots and operators go in as their typed key codes
// would, at the cursor; constants through the view record.
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetmath/eq_region.h"

namespace desk::parts {

// In free space or in an equation, outside locked areas, with editing allowed.
CommandState rule_insert_math(const CommandContext& c) {
  using namespace rules;
  return idle_and(c.view != nullptr && !locked(c) && level(c) <= 1 &&
                  (free_space(c) || current_math(c) != nullptr));
}

// Inside an equation only.
CommandState rule_in_math(const CommandContext& c) {
  using namespace rules;
  return idle_and(c.view != nullptr && level(c) <= 1 && current_math(c) != nullptr);
}

}  // namespace desk::parts
