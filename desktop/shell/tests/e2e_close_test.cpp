// Closing a modified worksheet asks once: Cancel keeps it open and modified, No closes it and
// leaves the file as it was, Yes saves the change first. The same whether the File Close
// command, the window's own close or the main frame's close asks.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "e2e_support.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

std::string bytes_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

enum class CloseBy { command, window, frame };

struct CloseCase {
  CloseBy by;
  MessageAnswer answer;
  const char* what;
};

const CloseCase kCases[] = {
    {CloseBy::command, MessageAnswer::cancel, "File Close, Cancel"},
    {CloseBy::command, MessageAnswer::no, "File Close, No"},
    {CloseBy::command, MessageAnswer::yes, "File Close, Yes"},
    {CloseBy::window, MessageAnswer::cancel, "window close, Cancel"},
    {CloseBy::window, MessageAnswer::no, "window close, No"},
    {CloseBy::window, MessageAnswer::yes, "window close, Yes"},
    {CloseBy::frame, MessageAnswer::cancel, "program close, Cancel"},
    {CloseBy::frame, MessageAnswer::no, "program close, No"},
    {CloseBy::frame, MessageAnswer::yes, "program close, Yes"},
};

class ClosingModified : public ProgramTest {
 protected:
  // A copy of the example in the test's folder, opened, its regions deleted through the Edit
  // commands (a change the saved file shows).
  CTessaryDoc* open_and_change(const std::string& copy) {
    std::filesystem::copy_file(example_sheet("intro").path, copy,
                               std::filesystem::copy_options::overwrite_existing);
    CTessaryDoc* doc = open(copy);
    if (doc == nullptr) return nullptr;
    EXPECT_EQ(wait_for_lines(*doc, example_sheet("intro").lines), example_sheet("intro").lines);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(frame().run_command("IDM_SELECT_ALL"));
    EXPECT_TRUE(frame().run_command("IDM_DELETE_REGIONS"));
    EXPECT_EQ(document_lines(*doc), "");
    EXPECT_TRUE(doc->IsModified()) << "deleting every region is a change";
    return doc;
  }

  void close(CloseBy by, CTessaryDoc* doc) {
    switch (by) {
      case CloseBy::command: frame().run_command("ID_FILE_CLOSE"); break;
      case CloseBy::window: window_of(doc)->close(); break;
      case CloseBy::frame: frame().close(); break;
    }
  }
};

TEST_F(ClosingModified, AsksOnceAndDoesWhatTheAnswerSays) {
  for (const CloseCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (shell_ != nullptr) shell_.reset();
    start();
    const std::string copy = dir_.filePath(QStringLiteral("edited_copy.tsd")).toStdString();
    CTessaryDoc* doc = open_and_change(copy);
    ASSERT_NE(doc, nullptr);
    const std::string before = bytes_of(copy);
    host().clear_messages();
    answers_ = {c.answer};
    close(c.by, doc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host().messages().empty(); }));
    // One question, about this worksheet (the blank one of the start is unchanged).
    ASSERT_EQ(host().messages().size(), 1u);
    EXPECT_EQ(host().messages()[0].kind, MessageBoxKind::yes_no_cancel);
    EXPECT_NE(host().messages()[0].text.find("edited_copy"), std::string::npos) << host().messages()[0].text;
    if (c.answer == MessageAnswer::cancel) {
      EXPECT_TRUE(docs().holds(doc));
      EXPECT_NE(window_of(doc), nullptr);
      EXPECT_TRUE(doc->IsModified());
      EXPECT_TRUE(frame().isVisible());
      EXPECT_EQ(bytes_of(copy), before);
      continue;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !docs().holds(doc); }, 5000));
    if (c.answer == MessageAnswer::no) {
      EXPECT_EQ(bytes_of(copy), before) << "No must not save";
    } else {
      EXPECT_NE(bytes_of(copy), before) << "Yes must save";
      EXPECT_EQ(tsrysheet_lines(copy), "");
    }
  }
}

// An unmodified worksheet closes without a question.
TEST_F(ClosingModified, UnchangedClosesWithoutAsking) {
  start();
  CTessaryDoc* doc = open(example_sheet("intro").path);
  ASSERT_NE(doc, nullptr);
  wait_for_lines(*doc, example_sheet("intro").lines);
  host().clear_messages();
  EXPECT_TRUE(frame().run_command("ID_FILE_CLOSE"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !docs().holds(doc); }, 5000));
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace e2e
