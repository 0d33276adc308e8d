#include "desktop/choice_widgets.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>

namespace desk {

Qt::CheckState check_state_of(int value, int mixed) {
  return value == mixed ? Qt::PartiallyChecked : value != 0 ? Qt::Checked : Qt::Unchecked;
}

int check_value_of(const QCheckBox* box, int mixed) {
  switch (box->checkState()) {
    case Qt::PartiallyChecked: return mixed;
    case Qt::Checked: return 1;
    default: return 0;
  }
}

void check_group_button(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) {
    button->setChecked(true);
    return;
  }
  group->setExclusive(false);
  for (QAbstractButton* button : group->buttons()) button->setChecked(false);
  group->setExclusive(true);
}

void set_group_enabled(QButtonGroup* group, bool enabled) {
  for (QAbstractButton* button : group->buttons()) button->setEnabled(enabled);
}

}  // namespace desk
