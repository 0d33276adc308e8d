// The window answers while a worksheet calculates an endless loop: keys scroll the view and
// commands run; the interrupt command stops the loop, the region shows the interruption and
// the program is ready again.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <string>

#include "app/busy_section.h"
#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "script.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "tsrysheet/script_sheet.h"

namespace e2e {
namespace {

// Enough regions after the loop that the view has somewhere to scroll to.
std::string endless_script() {
  std::string script =
      "(-DEFINE a 7)\n"
      "(-DEFINE forever (-lambda (m) (-sequence ((-localassign k 0) "
      "(-while (-GTEQ m 0) (-localassign k (-plus k 1))) k))))\n"
      "(-EVAL (forever 1))\n";
  for (int k = 0; k < 80; ++k) script += "(-EVAL (-mult a " + std::to_string(k) + "))\n";
  return script;
}

// The worksheet is built and saved here without calculating it (the calculator would run the
// loop for ever).
std::string endless_sheet() {
  const std::string path = scratch_folder() + "/endless.tsd";
  CTessaryDoc sheet(true, true);
  sheet.set_unlisted(true);
  docDocument* doc = sheet.core();
  tsrysheet::build_sheet(*doc, tsrycalc::read_script(doc->allocator(), endless_script()));
  sheet.set_save_type(SAVE_CURRENT);
  EXPECT_TRUE(sheet.DoSave(path.c_str(), 1));
  doc->unload_compute_engine(false);
  return path;
}

eqRegion* nth_equation(docDocument& doc, int n) {
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq(); eq != nullptr && --n == 0) return eq;
  return nullptr;
}

using LongCalculation = ProgramTest;

TEST_F(LongCalculation, TheWindowAnswersAndTheInterruptCommandStopsTheLoop) {
  start();
  const std::string path = endless_sheet();
  bool calculating = false, scrolled = false, command_ran = false, interrupted = false, watchdog = false;
  std::string status;
  CTessaryView* view = nullptr;
  const auto during = [&] {
    calculating = busy_counter() > 0;
    status = frame().calculation_text().toStdString();
    view = frame().active_child() != nullptr ? frame().active_child()->view() : nullptr;
    if (view != nullptr) {
      // A key the view answers: a page down moves its scroll origin.
      const int before = view->core_view().scroll_offset().y;
      QTest::keyClick(view, Qt::Key_PageDown);
      scrolled = view->core_view().scroll_offset().y > before;
    }
    // A command the frame answers.
    const bool shown = frame().bar_visible(59393);
    command_ran = frame().run_command("ID_VIEW_STATUS_BAR") && frame().bar_visible(59393) != shown;
    interrupted = frame().run_command("IDM_INTERRUPT");
  };
  // A stuck window fails instead of hanging: the loop is stopped after half a minute.
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, [&] {
    watchdog = true;
    request_interrupt();
  });
  guard.start(30000);
  QTimer input;
  input.setSingleShot(true);
  QObject::connect(&input, &QTimer::timeout, during);

  CTessaryDoc* doc = open(path);
  ASSERT_NE(doc, nullptr);
  // Timed from the opening: the calculation begins once the new window has painted.
  input.start(500);
  // Opening calculates in automatic mode; the input comes while the loop runs.
  EXPECT_TRUE(QTest::qWaitFor([&] { return interrupted || watchdog; }, 40000));
  EXPECT_TRUE(QTest::qWaitFor([] { return busy_counter() == 0; }, 10000));
  guard.stop();
  EXPECT_FALSE(watchdog) << "the window did not answer during the calculation";
  EXPECT_TRUE(calculating) << "the input came after the calculation";
  EXPECT_EQ(status, "Calculating...");
  EXPECT_TRUE(scrolled) << "the view did not scroll during the calculation";
  EXPECT_TRUE(command_ran) << "the status bar command did not run during the calculation";
  EXPECT_TRUE(interrupted) << "the interrupt command did not run";
  EXPECT_GT(host().pumped(), 0);

  // The loop's region shows the interruption; the program is ready for more.
  eqRegion* loop = nth_equation(*doc->core(), 3);
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->is_interrupted());
  EXPECT_NE(document_lines(*doc).find("3: error:"), std::string::npos) << document_lines(*doc);
  EXPECT_EQ(frame().calculation_text().toStdString(), "Ready");
  const ExampleSheet& intro = example_sheet("intro");
  CTessaryDoc* next = open(intro.path);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(wait_for_lines(*next, intro.lines), intro.lines);
}

}  // namespace
}  // namespace e2e
