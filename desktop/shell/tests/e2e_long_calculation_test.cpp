// The window answers while a worksheet calculates an endless loop: keys scroll the view and
// commands run; the interrupt command stops the loop, the region shows the interruption and
// the program is ready again.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "app/busy_section.h"
#include "desktop/child_frame.h"
#include "desktop/main_frame.h"
#include "desktop/qt_application_host.h"
#include "desktop/tessary_view.h"
#include "e2e_support.h"
#include "script.h"
#include "sheetcore/batch_interrupt.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/save_formats.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"
#include "tsrysheet/script_sheet.h"

namespace e2e {
namespace {

// The loop's call is the region at `loop_at` (from 1, after the two definitions); evaluations
// of `a` fill the rest, so that the view has somewhere to scroll to.
std::string endless_script(int loop_at, int regions) {
  std::string script =
      "(-DEFINE a 7)\n"
      "(-DEFINE forever (-lambda (m) (-sequence ((-localassign k 0) "
      "(-while (-GTEQ m 0) (-localassign k (-plus k 1))) k))))\n";
  for (int k = 3; k <= regions; ++k)
    script += k == loop_at ? "(-EVAL (forever 1))\n" : "(-EVAL (-mult a " + std::to_string(k) + "))\n";
  return script;
}

// The worksheet is built and saved here without calculating it (the calculator would run the
// loop for ever).
std::string endless_sheet(const std::string& name, int loop_at, int regions) {
  const std::string path = scratch_folder() + "/" + name + ".tsd";
  CTessaryDoc sheet(true, true);
  sheet.set_unlisted(true);
  docDocument* doc = sheet.core();
  tsrysheet::build_sheet(*doc, tsrycalc::read_script(doc->allocator(), endless_script(loop_at, regions)));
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

// What the window did while the loop ran.
struct DuringLoop {
  bool calculating = false, scrolled = false, command_ran = false, interrupted = false, watchdog = false;
  std::string status;
};

class LongCalculation : public ProgramTest {
 protected:
  // Runs `start` (which starts the loop); once the engine computes the loop's region (the
  // `loop_at`th equation of the active window's worksheet), a page-down key goes to the active
  // view, the status-bar command and then the interrupt command run. An interrupt sent earlier
  // would stop the calculation before the loop. A window that takes no events fails instead of
  // hanging: after 90 s a thread sends the batch interrupt, which the engine's poll turns into an
  // interruption.
  DuringLoop run_loop(const std::function<void()>& start, int loop_at) {
    DuringLoop seen;
    QTimer input;
    input.setSingleShot(true);
    const auto in_loop = [&] {
      CChildFrame* child = frame().active_child();
      CTessaryDoc* doc = child != nullptr ? child->view()->document() : nullptr;
      eqRegion* loop = doc != nullptr && doc->core() != nullptr ? nth_equation(*doc->core(), loop_at) : nullptr;
      return loop != nullptr && loop->is_computing();
    };
    const auto during = [&] {
      if (!in_loop()) {
        input.start(50);
        return;
      }
      seen.calculating = busy_counter() > 0;
      seen.status = frame().calculation_text().toStdString();
      if (CChildFrame* child = frame().active_child()) {
        CTessaryView* view = child->view();
        const int before = view->core_view().scroll_offset().y;
        QTest::keyClick(view, Qt::Key_PageDown);
        seen.scrolled = view->core_view().scroll_offset().y > before;
      }
      const bool shown = frame().bar_visible(59393);
      seen.command_ran = frame().run_command("ID_VIEW_STATUS_BAR") && frame().bar_visible(59393) != shown;
      seen.interrupted = frame().run_command("IDM_INTERRUPT");
    };
    EXPECT_TRUE(install_batch_interrupt_handler());
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread guard([&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (!done.wait_for(lock, std::chrono::seconds(90), [&] { return finished; })) {
        seen.watchdog = true;
        ::kill(::getpid(), SIGINT);
      }
    });
    QObject::connect(&input, &QTimer::timeout, during);
    input.start(50);
    start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.interrupted || seen.watchdog; }, 100000));
    EXPECT_TRUE(QTest::qWaitFor([] { return busy_counter() == 0; }, 10000));
    {
      std::lock_guard<std::mutex> lock(mutex);
      finished = true;
    }
    done.notify_all();
    guard.join();
    (void)take_batch_interrupt();
    remove_batch_interrupt_handler();
    return seen;
  }

  void expect_answered(const DuringLoop& seen) {
    EXPECT_FALSE(seen.watchdog) << "the window did not answer during the calculation";
    EXPECT_TRUE(seen.calculating) << "the input came after the calculation";
    EXPECT_EQ(seen.status, "Calculating...");
    EXPECT_TRUE(seen.scrolled) << "the view did not scroll during the calculation";
    EXPECT_TRUE(seen.command_ran) << "the status bar command did not run during the calculation";
    EXPECT_TRUE(seen.interrupted) << "the interrupt command did not run";
  }

  // The loop's region shows the interruption; the program is ready and calculates again.
  void expect_stopped_and_ready(CTessaryDoc& doc, int loop_at) {
    eqRegion* loop = nth_equation(*doc.core(), loop_at);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->is_interrupted());
    const std::string lines = document_lines(doc);
    EXPECT_NE(lines.find(std::to_string(loop_at) + ": error:"), std::string::npos) << lines;
    EXPECT_EQ(frame().calculation_text().toStdString(), "Ready");
    const ExampleSheet& intro = example_sheet("intro");
    CTessaryDoc* next = open(intro.path);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(wait_for_lines(*next, intro.lines), intro.lines);
  }
};

// The loop far down the worksheet: the window opens and answers what it shows; Calculate
// Worksheet then runs into the loop.
TEST_F(LongCalculation, CalculateWorksheetRunsWhileTheWindowAnswers) {
  start();
  const std::string path = endless_sheet("endless_below", 120, 124);
  CTessaryDoc* doc = open(path);
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return document_lines(*doc).rfind("3: 21\n", 0) == 0; }, 20000))
      << document_lines(*doc);
  const DuringLoop seen = run_loop([&] { frame().run_command("IDM_PROCESS"); }, 120);
  expect_answered(seen);
  expect_stopped_and_ready(*doc, 120);
}

// The loop in sight when the worksheet opens: the window calculates it at once and must answer
// all the same.
TEST_F(LongCalculation, OpeningIntoTheLoopLeavesTheWindowAnswering) {
  start();
  const std::string path = endless_sheet("endless_at_top", 3, 90);
  CTessaryDoc* doc = nullptr;
  const DuringLoop seen = run_loop([&] { doc = open(path); }, 3);
  expect_answered(seen);
  ASSERT_NE(doc, nullptr);
  expect_stopped_and_ready(*doc, 3);
}

}  // namespace
}  // namespace e2e
