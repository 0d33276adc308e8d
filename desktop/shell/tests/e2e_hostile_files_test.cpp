// Damaged and hostile files (the refused seeds of the worksheet readers' fuzz corpora, and
// damage made to a good worksheet) opened through File Open: exactly one message box each,
// naming the file, no window for it, and the worksheets already open keep calculating.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMdiArea>
#include <QTest>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "e2e_support.h"
#include "sheetcore/tessary_doc.h"

namespace e2e {
namespace {

using HostileFiles = ProgramTest;

TEST_F(HostileFiles, EachShowsOneBoxAndTheOtherWorksheetsGoOn) {
  start();
  ModalGuard guard;
  const ExampleSheet& intro = example_sheet("intro");
  CTessaryDoc* good = open(intro.path);
  ASSERT_NE(good, nullptr);
  ASSERT_EQ(wait_for_lines(*good, intro.lines), intro.lines);
  const int windows = frame().window_count();
  const std::vector<HostileFile> files = hostile_files();
  ASSERT_GE(files.size(), 12u);
  for (const HostileFile& file : files) {
    SCOPED_TRACE(file.what + ": " + file.path);
    host().clear_messages();
    open(file.path);
    const std::vector<std::string> boxes = box_texts();
    ASSERT_EQ(boxes.size(), 1u) << (boxes.empty() ? "no box" : boxes[1]);
    EXPECT_FALSE(boxes[0].empty());
    EXPECT_EQ(docs().FindDocumentFor(QString::fromStdString(file.path)), nullptr);
    EXPECT_EQ(frame().window_count(), windows);
    EXPECT_TRUE(docs().holds(good));
  }
  EXPECT_EQ(guard.closed(), 0) << "a modal dialog was left open";

  // The worksheet open before calculates again through its command and answers as before.
  frame().mdi_area()->setActiveSubWindow(window_of(good));
  ASSERT_EQ(frame().active_document(), good);
  host().clear_messages();
  EXPECT_TRUE(frame().run_command("IDM_PROCESS"));
  EXPECT_EQ(wait_for_lines(*good, intro.lines), intro.lines);
  // A worksheet opened after them calculates as it should.
  const ExampleSheet& functions = example_sheet("functions");
  CTessaryDoc* later = open(functions.path);
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(wait_for_lines(*later, functions.lines), functions.lines);
  EXPECT_TRUE(box_texts().empty());
}

// A damaged file chosen together with good ones: its one box, and the good ones open.
TEST_F(HostileFiles, AmongGoodFilesOnlyItIsRefused) {
  start();
  const std::vector<HostileFile> files = hostile_files();
  const ExampleSheet& intro = example_sheet("intro");
  const ExampleSheet& ode = example_sheet("ode");
  const int windows = frame().window_count();
  open(QStringList{QString::fromStdString(intro.path), QString::fromStdString(files.back().path),
                   QString::fromStdString(ode.path)});
  // Among several, the box must say which file it is about.
  ASSERT_EQ(box_texts().size(), 1u);
  EXPECT_NE(box_texts()[0].find(QFileInfo(QString::fromStdString(files.back().path)).fileName().toStdString()),
            std::string::npos)
      << box_texts()[0];
  EXPECT_EQ(frame().window_count(), windows + 2);
  for (const ExampleSheet* example : {&intro, &ode}) {
    CTessaryDoc* doc = docs().FindDocumentFor(QString::fromStdString(example->path));
    ASSERT_NE(doc, nullptr) << example->name;
    frame().mdi_area()->setActiveSubWindow(window_of(doc));
    EXPECT_EQ(wait_for_lines(*doc, example->lines), example->lines);
  }
}

}  // namespace
}  // namespace e2e
