#include "desktop/shell_dialogs.h"

#include <QMessageBox>

namespace desk {

void show_preferences(QWidget*) {}

void show_about_box(QWidget* parent) {
  QMessageBox::about(parent, QObject::tr("About Tessary"), QObject::tr("Tessary: technical calculation worksheets."));
}

void show_tip_of_the_day(QWidget*, bool) {}

}  // namespace desk
