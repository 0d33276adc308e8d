// The editor frame's endings (close keeps, exit asks only for a changed text, apply keeps the
// editor open), import and export, and the view's case fixing as the user types.
#include <gtest/gtest.h>

#include <QAction>
#include <QPageSize>
#include <QPrinter>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "desktop/script_editor_frame.h"
#include "desktop/script_editor_settings.h"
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

namespace {

// The number of pages of a PDF file that Qt wrote (one page object each).
int pdf_pages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  int pages = 0;
  for (size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

TEST(ScriptEditorSettings, PrinterFontFollowsTheScreenUntilOneIsChosen) {
  ts::testing::ScopedHome home;
  desk::ScriptEditorSettings s;
  s.load();
  s.use_default_screen_font(96);
  EXPECT_EQ(s.screen.height, -12);
  EXPECT_EQ(s.screen.weight, 400);
  EXPECT_EQ(s.screen.face_name, "Courier New");
  EXPECT_TRUE(s.print_follows_screen());
  EXPECT_EQ(&s.printer_font(), &s.screen);
  s.save();
  // Following the screen is kept: the next editor still follows it.
  desk::ScriptEditorSettings again;
  again.load();
  EXPECT_EQ(again.screen.height, -12);
  EXPECT_TRUE(again.print_follows_screen());
  again.print = {-20, 700, 0, 0, 0, 0, "Liberation Serif"};
  again.save();
  desk::ScriptEditorSettings chosen;
  chosen.load();
  EXPECT_FALSE(chosen.print_follows_screen());
  EXPECT_EQ(chosen.printer_font().face_name, "Liberation Serif");
  chosen.follow_screen_for_print();
  chosen.save();
  desk::ScriptEditorSettings followed;
  followed.load();
  EXPECT_TRUE(followed.print_follows_screen());
  // A stored screen font is left as it is.
  followed.screen = {-15, 700, 0, 0, 0, 0, "DejaVu Sans Mono"};
  followed.use_default_screen_font(96);
  EXPECT_EQ(followed.screen.height, -15);
}

TEST(ScriptEditorSettings, LinesPerPageAndPages) {
  struct Case {
    int paper_twips, font_height, lines, lines_per_page, pages;
  };
  const Case cases[] = {
      {15840, -12, 100, 60, 2},  // letter paper, 9 points
      {15840, 12, 60, 60, 1},    // a full page is one page, not one and an empty one
      {15840, -12, 61, 60, 2},
      {15840, -12, 0, 60, 1},    // an empty script still prints its page
      {1500, -12, 5, 1, 5},      // paper too small for one line still takes one a page
      {15840, 0, 10, 720, 1},    // no height: one unit
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desk::script_lines_per_page(c.paper_twips, c.font_height), c.lines_per_page) << c.paper_twips;
    EXPECT_EQ(desk::script_page_count(c.lines, c.lines_per_page), c.pages) << c.lines;
  }
}

TEST(ScriptEditorFrame, PrintsThePagesItsLinesTake) {
  desk::test_app();
  ts::testing::ScopedHome home;
  desk::ScriptEditorFrameModel model;
  std::string text;
  for (int i = 1; i <= 100; ++i) text += "line " + std::to_string(i) + "\n";
  text.pop_back();
  model.contents = text;
  desk::ScriptEditorFrame frame(model);
  // A4 is 16838 twips high: 64 lines of the 9-point default font a page.
  for (const auto& [lines, pages] : {std::pair{100, 2}, std::pair{64, 1}}) {
    std::string part;
    for (int i = 1; i <= lines; ++i) part += "x\n";
    part.pop_back();
    frame.view()->set_script_text(QString::fromStdString(part));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const std::string pdf = home.path() + "/script" + std::to_string(lines) + ".pdf";
    printer.setOutputFileName(QString::fromStdString(pdf));
    EXPECT_EQ(frame.print_to(printer), pages) << lines;
    EXPECT_EQ(pdf_pages(pdf), pages) << lines;
  }
  // A printer that cannot be written to prints nothing.
  QPrinter broken;
  broken.setOutputFormat(QPrinter::PdfFormat);
  broken.setOutputFileName(QString::fromStdString(home.path() + "/no/such/folder/x.pdf"));
  EXPECT_EQ(frame.print_to(broken), 0);
}

TEST(ScriptEditorFrame, PrinterFontCommandsShowWhichFontPrints) {
  desk::test_app();
  ts::testing::ScopedHome home;
  desk::ScriptEditorFrameModel model;
  {
    desk::ScriptEditorFrame frame(model);
    EXPECT_EQ(frame.view()->font().family(), "Courier New");
    EXPECT_EQ(frame.view()->font().pixelSize(), 12);
    EXPECT_TRUE(frame.same_font_action()->isChecked());
    EXPECT_FALSE(frame.printer_font_action()->isChecked());
    EXPECT_TRUE(frame.print_action()->isEnabled());
  }
  desk::ScriptEditorSettings stored;
  stored.load();
  stored.print = {-20, 400, 0, 0, 0, 0, "Liberation Serif"};
  stored.save();
  desk::ScriptEditorFrame frame(model);
  EXPECT_FALSE(frame.same_font_action()->isChecked());
  EXPECT_TRUE(frame.printer_font_action()->isChecked());
  EXPECT_EQ(frame.settings().printer_font().face_name, "Liberation Serif");
  frame.same_font_action()->trigger();
  EXPECT_TRUE(frame.same_font_action()->isChecked());
  EXPECT_FALSE(frame.printer_font_action()->isChecked());
  EXPECT_EQ(&frame.settings().printer_font(), &frame.settings().screen);
}

}  // namespace
