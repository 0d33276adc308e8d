// Every example worksheet opened through File Open shows the answers tsrysheet prints for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QMdiArea>
#include <QTest>

#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace e2e {
namespace {

using OpenedExamples = ProgramTest;

// The regions (numbered as tsrysheet numbers them) that show an error of their own display: an
// answer the engine gave that the window cannot draw, with the error's key.
std::vector<std::string> answers_not_drawn(CTessaryDoc& doc) {
  std::vector<std::string> found;
  int k = 0;
  for (docRegion* r = doc.core()->first_region(); r != nullptr; r = docDocument::next_region(r)) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) continue;
    ++k;
    const void* owner = nullptr;
    const char* key = nullptr;
    int x = 0, y = 0;
    if (eq->erron() && eq->GetError() == nullptr && eq->getErrorInfo(owner, key, x, y))
      found.push_back(std::to_string(k) + ": " + (key != nullptr ? key : "?"));
  }
  return found;
}

TEST_F(OpenedExamples, EachShowsTheAnswersTsrysheetPrints) {
  // Every example script but those with a unit directive (no worksheet form) is a worksheet.
  ASSERT_GE(example_sheets().size(), 7u);
  for (const std::string& refused : examples_without_sheet()) EXPECT_EQ(refused, "units");
  start();
  for (const ExampleSheet& example : example_sheets()) {
    SCOPED_TRACE(example.name);
    ASSERT_FALSE(example.lines.empty());
    CTessaryDoc* doc = open(example.path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetPathName(), example.path);
    CTessaryView* view = view_of(doc);
    ASSERT_NE(view, nullptr) << "no window for the opened worksheet";
    EXPECT_EQ(frame().active_document(), doc);
    EXPECT_EQ(wait_for_lines(*doc, example.lines), example.lines);
    // Every notice of the engine has reached the view.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->core_view().pending_messages() == 0; }, 5000));
    // Each answer is drawn as well (symbolic answers too), none replaced by an error.
    EXPECT_EQ(answers_not_drawn(*doc), std::vector<std::string>{});
    EXPECT_FALSE(doc->IsModified()) << "opening and calculating is no change";
  }
  EXPECT_EQ(frame().window_count(), static_cast<int>(example_sheets().size()) + 1);  // and the blank one
  EXPECT_TRUE(box_texts().empty()) << box_texts().front();
}

// Several files chosen at once each open in a window; a file already open is not opened twice,
// its window comes to the front.
TEST_F(OpenedExamples, SeveralAtOnceAndAgain) {
  start();
  const ExampleSheet& intro = example_sheet("intro");
  const ExampleSheet& sheet = example_sheet("worksheet");
  const int before = frame().window_count();
  open(QStringList{QString::fromStdString(intro.path), QString::fromStdString(sheet.path)});
  ASSERT_EQ(frame().window_count(), before + 2);
  CTessaryDoc* first = docs().FindDocumentFor(QString::fromStdString(intro.path));
  CTessaryDoc* second = docs().FindDocumentFor(QString::fromStdString(sheet.path));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The last one opened is in front; the other calculates when it is brought forward (a
  // window calculates what it shows).
  EXPECT_EQ(frame().active_document(), second);
  EXPECT_EQ(wait_for_lines(*second, sheet.lines), sheet.lines);
  frame().mdi_area()->setActiveSubWindow(window_of(first));
  EXPECT_EQ(wait_for_lines(*first, intro.lines), intro.lines);
  frame().mdi_area()->setActiveSubWindow(window_of(second));

  EXPECT_EQ(open(intro.path), first);
  EXPECT_EQ(frame().window_count(), before + 2);
  EXPECT_EQ(frame().active_child(), window_of(first));
  // Cancel opens nothing.
  EXPECT_TRUE(frame().run_command("ID_FILE_OPEN"));
  EXPECT_EQ(frame().window_count(), before + 2);
  EXPECT_TRUE(box_texts().empty());
}

}  // namespace
}  // namespace e2e
