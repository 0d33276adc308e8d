// Keys that reach a dialog as it closes (typed right after its last button) go on, in their
// order, to the widget with the keyboard in the window below, once the command that showed the
// dialog is done; a mnemonic of a button made to click at once closes the dialog before the next
// key comes.
#include "desktop/closing_dialog_keys.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "widget_test_app.h"

namespace {

// A window with a line edit holding the keyboard (the worksheet view's stand-in) and a dialog
// over it whose one button, Finish, accepts it.
class ClosingDialogKeys : public ::testing::Test {
 protected:
  ClosingDialogKeys() {
    (new QVBoxLayout(&dialog))->addWidget(finish);
    QObject::connect(finish, &QPushButton::clicked, &dialog, &QDialog::accept);
    window.show();
    window.activateWindow();
    edit->setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  QApplication& app = desk::testing::widget_test_app();
  QWidget window;
  QLineEdit* edit = new QLineEdit(&window);
  QDialog dialog{&window};
  QPushButton* finish = new QPushButton(QStringLiteral("&Finish"), &dialog);
};

void post_key(QObject* to, int key, const QString& text) {
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
  QCoreApplication::postEvent(to, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

TEST_F(ClosingDialogKeys, KeysTypedAsTheDialogClosesReachTheWindowBelowAfterwards) {
  // Finish, and two keys the window system gave the dialog before it was gone.
  QTimer::singleShot(0, &dialog, [&] {
    finish->click();
    post_key(finish, Qt::Key_X, QStringLiteral("x"));
    post_key(finish, Qt::Key_Y, QStringLiteral("y"));
  });
  EXPECT_EQ(desk::exec_passing_keys(dialog), QDialog::Accepted);
  // Nothing acts before the command that showed the dialog is done.
  EXPECT_EQ(edit->text(), QString());
  EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == QStringLiteral("xy"); })) << edit->text().toStdString();
}

TEST_F(ClosingDialogKeys, AButtonsMnemonicClicksItAtOnce) {
  desk::click_at_once(*finish);
  bool hidden_at_once = false;
  QTimer::singleShot(0, &dialog, [&] {
    // Alt+F as the window's shortcuts deliver it to the button.
    QShortcutEvent alt_f(QKeySequence(Qt::ALT | Qt::Key_F), 0);
    QCoreApplication::sendEvent(finish, &alt_f);
    hidden_at_once = !dialog.isVisible();
    // Return right after Alt+F: for the window below, not a second press in the dialog.
    post_key(finish, Qt::Key_Return, QStringLiteral("\r"));
    post_key(finish, Qt::Key_Z, QStringLiteral("z"));
  });
  EXPECT_EQ(desk::exec_passing_keys(dialog), QDialog::Accepted);
  EXPECT_TRUE(hidden_at_once) << "the mnemonic left the dialog open for a while";
  EXPECT_TRUE(QTest::qWaitFor([&] { return edit->text() == QStringLiteral("z"); })) << edit->text().toStdString();
}

}  // namespace
