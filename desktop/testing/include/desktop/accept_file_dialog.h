// Accepting a file dialog from a test. The dialog leaves its name box alone while the box has the
// focus (so that it never overwrites what a user is typing), and whether its window has been
// activated by the time a test acts depends on the machine's load: the name is chosen as from the
// list, with the box's focus taken away first, and given again until the dialog takes it and closes.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QTest>

namespace desk::testing {

// Whether the dialog closed, accepted with `file`, within five seconds.
inline bool accept_file(QFileDialog& dialog, const QString& file) {
  return QTest::qWaitFor(
      [&] {
        if (QWidget* focused = QApplication::focusWidget(); focused != nullptr && dialog.isAncestorOf(focused))
          focused->clearFocus();
        dialog.selectFile(file);
        static_cast<QDialog&>(dialog).accept();  // through the dialog's own checks
        return !dialog.isVisible();
      },
      5000);
}

}  // namespace desk::testing
