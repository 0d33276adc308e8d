// The editor frame's endings (close keeps, exit asks only for a changed text, apply keeps the
// editor open), import and export, and the view's case fixing as the user types.
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "desktop/script_editor_frame.h"
#include "desktop/script_editor_view.h"
#include "desktop/test_app.h"
#include "platform/message_texts.h"
#include "testsupport/scoped_home.h"

namespace {

desk::ScriptKeyChars vb_like(bool case_sensitive) {
  desk::ScriptKeyChars k;
  k.case_sensitive = case_sensitive;
  k.fix_case = !case_sensitive;
  k.quotes = "\"";
  k.comment1 = '\'';
  k.keywords = " Dim If ";
  k.constants = " True ";
  return k;
}

TEST(ScriptEditorFrameModel, EndingsAndApply) {
  desk::ScriptEditorFrameModel m;
  m.title = "Script";
  EXPECT_EQ(m.caption(), std::string(Msg("ScriptEditorName")) + " - [Script]");
  m.set_modified(true);
  EXPECT_EQ(m.caption(), std::string(Msg("ScriptEditorName")) + " - [Script*]");
  int asked = 0;
  EXPECT_EQ(m.exit([&] { return ++asked, false; }), desk::kScriptEditorDiscarded);
  EXPECT_EQ(m.exit([&] { return ++asked, true; }), desk::kScriptEditorKept);
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(m.modified());
  EXPECT_EQ(m.exit([&] { return ++asked, true; }), desk::kScriptEditorDiscarded);
  EXPECT_EQ(asked, 2);  // an unchanged text is not asked about
  m.set_modified(true);
  EXPECT_EQ(m.close(), desk::kScriptEditorKept);
  EXPECT_FALSE(m.modified());
  EXPECT_FALSE(m.apply("x"));
  std::string applied;
  long data = 0;
  m.apply_proc = [&](const std::string& text, long d) { applied = text, data = d; };
  m.apply_data = 77;
  m.set_modified(true);
  EXPECT_TRUE(m.apply("x = 1"));
  EXPECT_EQ(applied, "x = 1");
  EXPECT_EQ(data, 77);
  EXPECT_FALSE(m.modified());
}

TEST(ScriptEditorFrameModel, ImportAndExportFiles) {
  ts::testing::ScopedHome home;
  const std::string in = home.path() + "/in.txt", out = home.path() + "/out.txt";
  std::ofstream(in, std::ios::binary) << "a\nb";
  std::string text, warning;
  ASSERT_TRUE(desk::ScriptEditorFrameModel::import_file(in, text, warning));
  EXPECT_EQ(text, "a\r\nb");
  ASSERT_TRUE(desk::ScriptEditorFrameModel::export_file(out, "x\ny", warning));
  std::ifstream back(out, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(back)), {}), "x\ny");
  EXPECT_FALSE(desk::ScriptEditorFrameModel::import_file(home.path() + "/none.txt", text, warning));
  EXPECT_NE(warning.find(home.path() + "/none.txt"), std::string::npos);
  EXPECT_FALSE(desk::ScriptEditorFrameModel::export_file(home.path() + "/no/such/dir/f.txt", "x", warning));
  EXPECT_NE(warning.find("/no/such/dir/f.txt"), std::string::npos);
}

TEST(ScriptEditorView, TypedWordsTakeTheirListedCase) {
  desk::test_app();
  for (bool sensitive : {false, true}) {
    desk::ScriptEditorView view;
    view.set_key_chars(vb_like(sensitive));
    view.show();
    QTest::keyClicks(&view, "dim x");
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::keyClicks(&view, "if true");
    EXPECT_EQ(view.script_text(), sensitive ? "dim x\nif true" : "Dim x\nIf True") << sensitive;
  }
  desk::ScriptEditorView view;
  view.set_key_chars(vb_like(false));
  view.set_script_text("dim a\ndim b\ndim c");
  EXPECT_EQ(view.script_text(), "Dim a\nDim b\nDim c");
  view.go_to_line(2);
  EXPECT_EQ(view.caret_line(), 2);
  view.go_to_line(40);
  EXPECT_EQ(view.caret_line(), 3);
}

TEST(ScriptEditorFrame, RunsOverItsModel) {
  desk::test_app();
  ts::testing::ScopedHome home;
  desk::ScriptEditorFrameModel model;
  model.title = "Script";
  model.contents = "dim x";
  model.set_key_chars(vb_like(false));
  std::string applied;
  model.apply_proc = [&](const std::string& text, long) { applied = text; };
  desk::ScriptEditorFrame frame(model);
  EXPECT_TRUE(frame.apply_action()->isEnabled());
  EXPECT_FALSE(frame.import_action()->isEnabled());
  EXPECT_FALSE(frame.export_action()->isEnabled());
  int asked = 0;
  frame.ask_keep = [&](const std::string&) { return ++asked, true; };
  QTimer::singleShot(0, &frame, [&] {
    frame.view()->moveCursor(QTextCursor::End);
    QTest::keyClicks(frame.view(), " if");
    frame.do_apply();
    EXPECT_EQ(frame.windowTitle().toStdString(), model.caption());
    QTest::keyClicks(frame.view(), "!");
    frame.do_exit();
  });
  EXPECT_EQ(frame.run(), desk::kScriptEditorKept);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(applied, "Dim x If");
  EXPECT_EQ(model.contents, "Dim x If!");
}

}  // namespace

namespace {

TEST(ScriptEditorFrame, TheStoredScreenFontIsUsed) {
  desk::test_app();
  ts::testing::ScopedHome home;
  desk::ScriptEditorSettings stored;
  stored.screen = {-15, 700, 1, 0, 0, 0, "DejaVu Sans Mono"};
  stored.save();
  desk::ScriptEditorFrameModel model;
  desk::ScriptEditorFrame frame(model);
  EXPECT_EQ(frame.view()->font().pixelSize(), 15);
  EXPECT_TRUE(frame.view()->font().italic());
  EXPECT_EQ(frame.view()->font().family(), "DejaVu Sans Mono");
}

}  // namespace
