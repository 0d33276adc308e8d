#include "desktop/shell_dialogs.h"

#include <QMessageBox>

#include "desktop/preferences_dialog.h"

namespace desk {

void show_preferences(QWidget* parent) { run_preferences(parent); }

void show_about_box(QWidget* parent) {
  QMessageBox::about(parent, QObject::tr("About Tessary"), QObject::tr("Tessary: technical calculation worksheets."));
}

void show_tip_of_the_day(QWidget*, bool) {}

}  // namespace desk
