// The answer cycle through the window widget: keys typed into the view -> the engine's notices
// wait in the document's cycle -> the window's timer takes turns -> the answers drawn, their
// rectangles told to the windows' document host. The same table as the library's view test.
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "desktop/tessary_view.h"
#include "sheetcore/document.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/region_commands.h"
#include "view_fixture.h"

namespace {

using AnswerCycleWindow = desk::testing::BlankWorksheetView;

struct WindowKeysCase {
  std::vector<const char*> definitions;
  const char* evaluated;
  double drawn;
};

TEST_F(AnswerCycleWindow, TypedKeysGiveNoticesThatTheTimersTurnsMakeAnswersDrawn) {
  const WindowKeysCase cases[] = {
      {{}, "2+3=", 5},
      {{"x:3"}, "x=", 3},
      {{"a:6"}, "a*2=", 12},
      {{"p:3", "q:p+1"}, "q^2=", 16},
  };
  for (const WindowKeysCase& c : cases) {
    SCOPED_TRACE(c.evaluated);
    doc->core()->delete_regions();
    int top = 40;
    for (const char* keys : c.definitions) {
      ASSERT_NE(typed_at(top, keys), nullptr);
      top += 60;
    }
    eqRegion* shown = typed_at(top, c.evaluated);
    ASSERT_NE(shown, nullptr);
    double re = 0, im = 0;
    // No call here takes a turn: the window's timer does.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return scalar_answer(*shown, re, im) && re == c.drawn && !doc->core()->answer_cycle().due(); }, 20000));
    EXPECT_EQ(re, c.drawn);
    // Laid out again, the answer's rectangle goes to the document's damage, and a frame the
    // window asked for takes it.
    const int asked = doc->damage().frames_asked();
    shown->set_calc_status(shown->calc_status() | docRegion::DISPLAY_CHANGED);
    doc->core()->UpdateAllViews(HINT_RESULTS);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return doc->damage().frames_asked() > asked && doc->damage().empty() &&
                 (shown->calc_status() & docRegion::DISPLAY_CHANGED) == 0;
        },
        20000));
    EXPECT_FALSE(view->answers_pending());
  }
}

// The calculating commands run in the window take their answers through the same cycle: the
// timer's turns (or a paint that comes first) lay them out and draw them.
enum class WindowCalculating { recalculate, calculate_worksheet, automation_recalculate, print, undo };

struct WindowCommandCase {
  WindowCalculating command;
  const char* definition;
  const char* evaluated;
  double drawn;
};

TEST_F(AnswerCycleWindow, EachCalculatingCommandsAnswersAreDrawnByTheTimersTurns) {
  const WindowCommandCase cases[] = {
      {WindowCalculating::recalculate, "x:3", "x*2=", 6},
      {WindowCalculating::calculate_worksheet, "a:6", "a+1=", 7},
      {WindowCalculating::automation_recalculate, "b:5", "b-1=", 4},
      {WindowCalculating::print, "p:2", "p^3=", 8},
      {WindowCalculating::undo, "u:4", "u*2=", 8},
  };
  docDocument& core = *doc->core();
  for (const WindowCommandCase& c : cases) {
    SCOPED_TRACE(c.evaluated);
    core.delete_regions();
    eqRegion* definition = typed_at(40, c.definition);
    eqRegion* shown = typed_at(100, c.evaluated);
    ASSERT_NE(definition, nullptr);
    ASSERT_NE(shown, nullptr);
    switch (c.command) {
      case WindowCalculating::recalculate: core.Recalculate(); break;
      case WindowCalculating::calculate_worksheet: view->core_view().cmd_calculate_worksheet(); break;
      case WindowCalculating::automation_recalculate: core.force_recalc_all(true); break;
      case WindowCalculating::print:
        // Printing takes the answers still due: one the engine made invalid and no turn
        // fetched (as one below what the view shows).
        ASSERT_TRUE(QTest::qWaitFor([&] { return !core.answer_cycle().due(); }, 20000));
        shown->set_calc_status(shown->calc_status() | docRegion::ANSWER_DUE);
        core.recalc_for_printing();
        EXPECT_EQ(shown->calc_status() & docRegion::ANSWER_DUE, 0u);
        break;
      case WindowCalculating::undo:
        definition->setSelectState(2);
        core.set_marked_run(definition, definition);
        core.delete_regions_cmd();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !core.answer_cycle().due(); }, 20000));
        core.tsUNDO_CMD();
        break;
    }
    // Laid out by a turn of the timer or by a paint that came first, the answer is drawn.
    double re = 0, im = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          return scalar_answer(*shown, re, im) && re == c.drawn && !core.answer_cycle().due() &&
                 (shown->calc_status() & docRegion::DISPLAY_CHANGED) == 0;
        },
        20000));
    EXPECT_EQ(re, c.drawn);
  }
}

// A walk asked for when every answer is in polls nothing: the user's next press is not taken
// inside a busy section (there it could not start a drag).
TEST_F(AnswerCycleWindow, AWalkWithNothingDueTakesNoUserInput) {
  eqRegion* shown = typed_at(40, "4+4=");
  ASSERT_NE(shown, nullptr);
  double re = 0, im = 0;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return scalar_answer(*shown, re, im) && re == 8 && !doc->core()->answer_cycle().due(); }, 20000));
  int pumped = 0;
  host.pumped = [&pumped] { ++pumped; };
  doc->core()->UpdateAllViews(HINT_RESULTS);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !doc->core()->answer_cycle().due(); }, 20000));
  host.pumped = nullptr;
  EXPECT_EQ(pumped, 0);
}

}  // namespace
