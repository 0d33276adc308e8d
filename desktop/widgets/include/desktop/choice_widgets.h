// A model's choices shown in check boxes and button groups and read back.
#pragma once

#include <Qt>

class QButtonGroup;
class QCheckBox;

namespace desk {

// A check box over a value that is 0 (off), 1 (on) or `mixed` (the targets disagree), shown
// as the partial state.
Qt::CheckState check_state_of(int value, int mixed);
int check_value_of(const QCheckBox* box, int mixed);

// Checks the group's button of `id`, or no button where none has it (an exclusive group
// cannot uncheck its button by itself).
void check_group_button(QButtonGroup* group, int id);
// Enables or disables every button of the group.
void set_group_enabled(QButtonGroup* group, bool enabled);

}  // namespace desk
