// A dialog run over a minimized window: the window manager would keep it out of sight with the
// window, so the window comes back first.
#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "desktop/modal_runner.h"
#include "desktop/test_app.h"

namespace desk {
namespace {

TEST(ModalRunner, ADialogOverAMinimizedWindowBringsTheWindowBack) {
  test_app();
  QWidget owner;
  owner.resize(300, 200);
  owner.showMinimized();
  ASSERT_TRUE(QTest::qWaitFor([&] { return owner.isMinimized(); }));
  QDialog dialog(&owner);
  bool shown_over_minimized = true;
  const ScopedModalAnswerer answerer([&](QDialog&) { shown_over_minimized = owner.isMinimized(); });
  run_modal(dialog);
  EXPECT_FALSE(shown_over_minimized);
  EXPECT_TRUE(owner.isVisible());
}

}  // namespace
}  // namespace desk
