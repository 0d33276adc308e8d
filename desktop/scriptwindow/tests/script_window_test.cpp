// The script window over its model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "desktop/label_mnemonics.h"
#include "desktop/script_window.h"
#include "desktop/test_app.h"
#include "test_dispatch_object.h"
#include "testsupport/scoped_home.h"

namespace {

using desk::testing::TestDispatch;

std::vector<desk::ScriptWindow*> open_windows() {
  std::vector<desk::ScriptWindow*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* s = qobject_cast<desk::ScriptWindow*>(w); s != nullptr && s->isVisible()) out.push_back(s);
  return out;
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    desk::test_app();
    app = ts::make_com<TestDispatch>();
    app->name = "Tessary";
  }
  void TearDown() override {
    for (desk::ScriptWindow* w : open_windows()) delete w;
  }
  ts::testing::ScopedHome home;
  ts::ComPtr<TestDispatch> app;
};

TEST_F(Window, RunsTheCodeBoxAndWritesAtTheOutputCaret) {
  desk::ScriptWindow window(nullptr, [this] { return static_cast<IDispatch*>(app.Get()); });
  EXPECT_EQ(window.code_box()->toPlainText().toStdString(), desk::kSampleScript);
  EXPECT_EQ(desk::labels_without_buddy(window), std::vector<std::string>{});
  window.code_box()->setPlainText(QStringLiteral("Echo(Name);\nEcho(nosuch);"));
  window.run_button()->click();
  const QStringList lines = window.output_box()->toPlainText().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 4) << window.output_box()->toPlainText().toStdString();
  EXPECT_EQ(lines[0], QStringLiteral(">>>> Executing script >>>>"));
  EXPECT_EQ(lines[1], QStringLiteral("Tessary"));
  EXPECT_TRUE(lines[2].contains(QStringLiteral("(line 2): "))) << lines[2].toStdString();
  EXPECT_TRUE(lines[3].startsWith(QStringLiteral("<<<< Execution took ")));
  // The caret stands at the start of the failing line.
  EXPECT_EQ(window.code_box()->textCursor().position(), 12);
  EXPECT_FALSE(window.code_box()->textCursor().hasSelection());

  // Lines go in where the user put the output caret.
  QTextCursor top = window.output_box()->textCursor();
  top.setPosition(0);
  window.output_box()->setTextCursor(top);
  window.code_box()->setPlainText(QStringLiteral("Clear(); Echo('only')"));
  window.run();
  EXPECT_TRUE(window.output_box()->toPlainText().startsWith(QStringLiteral("only\n"))) <<
      window.output_box()->toPlainText().toStdString();
}

}  // namespace
