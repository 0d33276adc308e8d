// The answer cycle of a worksheet shown in a view: keys typed -> the engine's notices wait in the
// document's cycle -> a turn fetches the answers and lays them out -> the host is told which
// rectangles changed (document coordinates).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/busy_section.h"
#include "sheetcore/answer_cycle.h"
#include "sheetcore/application_host.h"
#include "sheetcore/document_view.h"
#include "sheetcore/key_entry.h"
#include "sheetmath/eq_region.h"
#include "windowed_sheet.h"

namespace {

class AnswerCycleSheet : public WindowedSheet {
 protected:
  // Turns until the region shows an answer (an edit's answer may take more than one turn on a
  // busy machine).
  std::string answer_after_turns(eqRegion* r) {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    settle();
    while ((text_of(r) == "no value" || doc->answer_cycle().due()) && std::chrono::steady_clock::now() < bound) {
      std::this_thread::yield();
      settle();
    }
    return text_of(r);
  }
  // Turns until the cycle has no work left.
  void turns_until_done() {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    settle();
    while (doc->answer_cycle().due() && std::chrono::steady_clock::now() < bound) {
      std::this_thread::yield();
      settle();
    }
  }
  bool told_changed(const shpBox& box) {
    for (const shpRect& r : answered)
      if (r.overlaps(shpRect(box.left(), box.top(), box.right(), box.bottom()))) return true;
    return false;
  }
  // Typed one under the other: a definition and an evaluation reading it; true once the
  // evaluation shows `answer`.
  bool defined_and_shown(const std::string& definition_keys, const std::string& evaluation_keys,
                         const std::string& answer) {
    typed_definition = typed({40, 40}, definition_keys);
    typed_evaluation = typed({40, 100}, evaluation_keys);
    return typed_definition != nullptr && typed_evaluation != nullptr && answer_after_turns(typed_evaluation) == answer;
  }
  // What the result format's OK does: the answers are built again and want laying out.
  void reformat(eqRegion* r) {
    r->set_calc_status(r->calc_status() | docRegion::DISPLAY_CHANGED);
    doc->UpdateAllViews(HINT_RESULTS);
  }

  eqRegion* typed_definition = nullptr;
  eqRegion* typed_evaluation = nullptr;
};

struct KeysCase {
  std::vector<std::string> definitions;  // typed one under the other first
  std::string evaluated;                 // typed last
  std::string drawn;                     // its answer as drawn
};

TEST_F(AnswerCycleSheet, TypedKeysGiveNoticesThatATurnMakesAnswersDrawn) {
  const KeysCase cases[] = {
      {{}, "2+3=", "5"},
      {{"x:3"}, "x=", "3"},
      {{"a:6"}, "a*2=", "12"},
      {{"p:3", "q:p+1"}, "q^2=", "16"},
  };
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(c.evaluated);
    doc->delete_regions();
    settle();
    answered.clear();
    int y = 40;
    for (const std::string& keys : c.definitions) {
      ASSERT_NE(typed({40, y}, keys), nullptr);
      y += 60;
    }
    eqRegion* shown = typed({40, y}, c.evaluated);
    ASSERT_NE(shown, nullptr);
    // Nothing is fetched behind the view's back: the cycle holds the work for its turn.
    EXPECT_TRUE(doc->answer_cycle().due());
    EXPECT_EQ(answer_after_turns(shown), c.drawn);
    EXPECT_FALSE(doc->answer_cycle().due());
    // An answer laid out again by a turn is announced with its rectangle, in document coordinates.
    answered.clear();
    reformat(shown);
    EXPECT_TRUE(doc->answer_cycle().walk_wanted());
    settle();
    EXPECT_TRUE(told_changed(shown->getBox())) << "the host was not told the answer's rectangle";
    EXPECT_EQ(shown->calc_status() & docRegion::DISPLAY_CHANGED, 0u) << "the answer waits to be laid out";
  }
}

// The calculating commands take their answers through the same cycle: run on a worksheet typed
// a moment before (its notices still waiting), each leaves the answers drawn, laid out by the
// turns that follow and told to the host.
enum class Calculating { recalculate, calculate_worksheet, automation_recalculate, print, undo };

struct CommandCase {
  Calculating command;
  std::vector<std::string> definitions;
  std::string evaluated;
  std::string drawn;
};

class AnswerCycleCommands : public AnswerCycleSheet {
 protected:
  void run(Calculating command, eqRegion* definition, eqRegion* shown) {
    switch (command) {
      case Calculating::recalculate: doc->Recalculate(); break;
      case Calculating::calculate_worksheet: view->cmd_calculate_worksheet(); break;
      case Calculating::automation_recalculate: doc->force_recalc_all(true); break;
      case Calculating::print:
        // Printing takes the answers still due: one the engine made invalid and no turn
        // fetched (as one below what the view shows).
        shown->set_calc_status(shown->calc_status() | docRegion::ANSWER_DUE);
        doc->recalc_for_printing();
        EXPECT_EQ(shown->calc_status() & docRegion::ANSWER_DUE, 0u);
        break;
      case Calculating::undo:
        // The definition deleted and its answers seen gone, then the deletion undone.
        definition->setSelectState(2);
        doc->set_marked_run(definition, definition);
        doc->delete_regions_cmd();
        turns_until_done();
        doc->tsUNDO_CMD();
        break;
    }
  }
};

TEST_F(AnswerCycleCommands, EachCalculatingCommandsAnswersAreLaidOutByTheTurnsAndToldToTheHost) {
  const CommandCase cases[] = {
      {Calculating::recalculate, {"x:3"}, "x*2=", "6"},
      {Calculating::calculate_worksheet, {"a:6"}, "a+1=", "7"},
      {Calculating::automation_recalculate, {"b:5"}, "b-1=", "4"},
      {Calculating::print, {"p:2"}, "p^3=", "8"},
      {Calculating::undo, {"u:4"}, "u*2=", "8"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.evaluated);
    doc->delete_regions();
    settle();
    int y = 40;
    eqRegion* definition = nullptr;
    for (const std::string& keys : c.definitions) {
      ASSERT_NE(definition = typed({40, y}, keys), nullptr);
      y += 60;
    }
    eqRegion* shown = typed({40, y}, c.evaluated);
    ASSERT_NE(shown, nullptr);
    answered.clear();
    run(c.command, definition, shown);
    EXPECT_EQ(answer_after_turns(shown), c.drawn);
    EXPECT_FALSE(doc->answer_cycle().due());
    EXPECT_EQ(shown->calc_status() & docRegion::DISPLAY_CHANGED, 0u) << "the answer waits to be laid out";
    EXPECT_TRUE(told_changed(shown->getBox())) << "the host was not told the answer's rectangle";
  }
}

// Commands that take every answer again lay each out again on the next turn, with every answer
// already in: nothing fetched is left waiting for a hint.
TEST_F(AnswerCycleCommands, TakingEveryAnswerAgainLaysThemOutOnTheNextTurn) {
  const Calculating every[] = {Calculating::recalculate, Calculating::calculate_worksheet,
                               Calculating::automation_recalculate};
  ASSERT_NE(typed({40, 40}, "k:9"), nullptr);
  eqRegion* shown = typed({40, 100}, "k/3=");
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(answer_after_turns(shown), "3");
  for (const Calculating command : every) {
    SCOPED_TRACE(static_cast<int>(command));
    answered.clear();
    run(command, nullptr, shown);
    turns_until_done();
    EXPECT_EQ(text_of(shown), "3");
    EXPECT_EQ(shown->calc_status() & docRegion::DISPLAY_CHANGED, 0u);
    EXPECT_TRUE(told_changed(shown->getBox()));
  }
}

// Undo puts the document back and the cycle fetches what depended on the undone edit: the
// answer of an edit undone is not left drawn.
TEST_F(AnswerCycleCommands, AnswersThatDependedOnAnUndoneEditAreFetchedAgain) {
  ASSERT_TRUE(defined_and_shown("v:2", "v*10=", "20"));
  eqRegion* definition = typed_definition;
  eqRegion* shown = typed_evaluation;
  definition->setSelectState(2);
  doc->set_marked_run(definition, definition);
  doc->delete_regions_cmd();
  turns_until_done();
  EXPECT_NE(text_of(shown), "20") << "the answer of a deleted definition stays drawn";
  doc->tsUNDO_CMD();
  EXPECT_EQ(answer_after_turns(shown), "20");
  EXPECT_FALSE(doc->answer_cycle().due());
}

// A notice that an answer is out of date, handled by a turn taken while a calculation runs (its
// interruption polls run the window's timer): the walk it asks for waits until the calculation
// has ended and then fetches the answer, instead of being dropped with the notice (the region,
// already due, gets no further notice and would show its old answer or error until F9).
TEST_F(AnswerCycleSheet, AnOutOfDateNoticeHandledDuringACalculationIsWalkedAfterIt) {
  ASSERT_TRUE(defined_and_shown("v:2", "v+1=", "3"));
  eqRegion* definition = typed_definition;
  eqRegion* shown = typed_evaluation;
  const shpBox box = definition->getBox();
  view->mouse_down({box.right() - 2, box.alignPtY() - 2});
  view->send_key(KEY_BACKSPACE, 0, 0, 0);
  view->send_key('5', 0, 0, 0);
  view->mouse_down({500, 380});
  ASSERT_TRUE(doc->answer_cycle().pending() > 0) << "no notice waits for the evaluation";
  begin_busy();
  settle();
  end_busy();
  EXPECT_EQ(answer_after_turns(shown), "6");
  EXPECT_FALSE(doc->answer_cycle().due());
}

// Focus plays no part: with no view current the notices still wait for the view's turn.
TEST_F(AnswerCycleSheet, NoticesWaitWhileAViewShowsTheDocumentWhicheverHasTheFocus) {
  docDocumentView::reset_views();
  eqRegion* x = typed({40, 40}, "x:4");
  eqRegion* y = typed({40, 100}, "x+1=");
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  ASSERT_EQ(answer_after_turns(y), "5");
  EXPECT_TRUE(doc->answer_cycle().paced());
}

// Typing `=` and Return until the answer is drawn, as the window does it, counting each time
// control crosses between the window and the library: each key handed in, each notification of
// the host, and each frame the window takes when it wakes (the answers waiting taken and the
// damage drawn); the frame state's answer is the decision of the wake-up that asks it.
// Each key's frames run before the next key comes. The document asks the host for no
// calculation (HINT_RESULTS stays in the document's own record).
TEST_F(AnswerCycleSheet, TypingEqualsUntilItsAnswerIsDrawnCrossesTheBoundaryAtMostEightTimes) {
  ASSERT_NE(typed({40, 40}, "x:2"), nullptr);
  eqRegion* shown = type_at({40, 100}, "x");
  ASSERT_NE(shown, nullptr);
  settle();
  framework.recorder().hints().clear();
  const int told_before = window_host->frames_wanted;
  int handed = 0;
  // The frames the window takes until its frame state has nothing more to do.
  const auto frames = [&] {
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < bound) {
      const FrameState::Time now = FrameState::Clock::now();
      const FrameState::Step step = view->frame().next(now, busy_counter() > 0, doc->answer_cycle().due());
      if (step.act == FrameState::Act::nothing) return;
      if (step.at > now) continue;
      (void)view->take_frame(step.act, std::chrono::steady_clock::time_point::max());
      ++handed;
    }
  };
  const auto key = [&](const std::function<void()>& press) {
    press();
    ++handed;
    view->frame().damaged();  // what the window does after every event it routes
    frames();
  };
  key([&] { view->send_key('=', 0, 0, 0); });
  key([&] { view->enter(); });
  EXPECT_EQ(text_of(shown), "2");
  EXPECT_FALSE(doc->answer_cycle().due());
  const int told = window_host->frames_wanted - told_before;
  const int crossings = handed + told;
  EXPECT_LE(crossings, 8) << handed << " handed in, " << told << " told";
  EXPECT_GT(std::count(framework.recorder().hints().begin(), framework.recorder().hints().end(), int{HINT_RESULTS}), 0);
  RecordProperty("crossings_for_equals", crossings);
  std::printf("typing = and Return until the answer is drawn: %d crossings (%d handed in, %d told)\n", crossings,
              handed, told);
}

// A worksheet taller than the view whose answers are all in: an answer that arrives is laid out
// by the next turn alone, without a walk over the rest; one below what is shown waits until a
// walk reaches it. Only regions with work poll for the interrupt key.
class ArrivedAnswers : public AnswerCycleSheet {
 protected:
  struct PollCounter final : HeadlessApplicationHost {
    bool pump_event() override {
      ++pumped;
      if (on_poll) std::exchange(on_poll, nullptr)();
      return false;
    }
    int pumped = 0;
    // Runs at the next poll (the user's messages pumped inside a walk).
    std::function<void()> on_poll;
  };
  void SetUp() override {
    AnswerCycleSheet::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NE(math(40, 40, "(DEFINE a 2)"), nullptr);
    for (int i = 0; i < 4; ++i) shown.push_back(math(40, 100 + 60 * i, "(COMPUTE (TIMES a 3) _)"));
    below = math(40, 3000, "(COMPUTE (PLUS a 1) _)");
    doc->Recalculate();
    turns_until_done();
    ASSERT_EQ(text_of(shown.front()), "6");
    ASSERT_FALSE(laid_out(below)) << "a walk went below what is shown";
    answered.clear();
  }
  static bool laid_out(eqRegion* r) { return (r->calc_status() & docRegion::DISPLAY_CHANGED) == 0; }
  // What a new answer does: taken from the engine, its display wants laying out.
  void arrives(eqRegion* r) {
    r->set_calc_status(r->calc_status() | docRegion::DISPLAY_CHANGED);
    doc->answer_cycle().fetch(*r);
  }
  std::vector<eqRegion*> shown;
  eqRegion* below = nullptr;
};

TEST_F(ArrivedAnswers, ATurnLaysOutTheArrivedAnswersShownAndNoOther) {
  eqRegion* arrived = shown[2];
  eqRegion* waiting = shown[0];
  // A display changed without an answer arriving is left to the next walk.
  waiting->set_calc_status(waiting->calc_status() | docRegion::DISPLAY_CHANGED);
  arrives(arrived);
  arrives(below);
  arrives(arrived);  // taken twice, laid out once
  EXPECT_EQ(doc->answer_cycle().pending(), 3u);
  EXPECT_FALSE(doc->answer_cycle().walk_wanted());
  settle();
  EXPECT_TRUE(laid_out(arrived));
  EXPECT_FALSE(laid_out(waiting)) << "the turn walked the worksheet";
  EXPECT_FALSE(laid_out(below)) << "an answer below what is shown was laid out";
  EXPECT_EQ(doc->answer_cycle().pending(), 0u);
  EXPECT_FALSE(doc->answer_cycle().due());
  EXPECT_TRUE(told_changed(arrived->getBox()));
  for (const shpRect& r : answered)
    EXPECT_TRUE(r.overlaps(shpRect(arrived->getBox().left(), arrived->getBox().top(), arrived->getBox().right(),
                                   arrived->getBox().bottom())))
        << "told of a rectangle beyond the arrived answer";
  // Scrolled to, the answer below is laid out by the walk.
  view->set_scroll_offset({0, 2900});
  view->end_scroll();
  turns_until_done();
  EXPECT_TRUE(laid_out(below));
  EXPECT_TRUE(laid_out(waiting));
}

TEST_F(ArrivedAnswers, AnArrivedAnswerWhoseRegionWentIsPassedOver) {
  arrives(shown[1]);
  shown[1]->setSelectState(2);
  doc->set_marked_run(shown[1], shown[1]);
  doc->delete_regions_cmd();
  settle();
  EXPECT_EQ(doc->answer_cycle().pending(), 0u);
  EXPECT_EQ(text_of(shown[3]), "6");
}

TEST_F(ArrivedAnswers, AWalkPollsOnlyAtRegionsWithWork) {
  PollCounter counter;
  ScopedApplicationHost attached(counter);
  struct Case {
    const char* what;
    int flagged;   // regions shown whose display wants laying out
    int at_most;   // polls: the old request dropped, then one a region with work
  };
  const Case cases[] = {{"answers all in", 0, 0}, {"one of four", 1, 2}, {"all four", 4, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < c.flagged; ++i) shown[i]->set_calc_status(shown[i]->calc_status() | docRegion::DISPLAY_CHANGED);
    counter.pumped = 0;
    doc->UpdateAllViews(HINT_RESULTS);
    turns_until_done();
    EXPECT_LE(counter.pumped, c.at_most);
    for (eqRegion* r : shown) EXPECT_TRUE(laid_out(r));
  }
}

// A turn lays an answer out as its drawing does (the document's fonts and equation switches):
// the host is told the rectangle the answer is then drawn in, and drawing it lays it out to the
// same box.
TEST_F(ArrivedAnswers, ATurnLaysAnswersOutAsTheirDrawingDoes) {
  enum class Path { walk, taken };
  for (const Path path : {Path::walk, Path::taken}) {
    SCOPED_TRACE(path == Path::walk ? "walked" : "taken");
    eqRegion* r = shown[path == Path::walk ? 1 : 2];
    // An answer of another size stood there before.
    const shpBox before = r->getBox();
    r->setBox(shpBox(before.left(), before.top(), before.left() + 2, before.top() + 2, before.alignPtX(), before.alignPtY()));
    answered.clear();
    if (path == Path::walk)
      reformat(r);
    else
      arrives(r);
    turns_until_done();
    ASSERT_TRUE(laid_out(r));
    const shpBox drawn = r->getBox();
    const std::vector<shpRect>& told = answered;
    const shpRect drawn_rect(drawn.left(), drawn.top(), drawn.right(), drawn.bottom());
    EXPECT_TRUE(std::find(told.begin(), told.end(), drawn_rect) != told.end())
        << "the host was not told where the answer is drawn";
    view->paint_client();
    EXPECT_EQ(r->getBox(), drawn) << "drawing laid the answer out anew";
  }
}

// The walks remember which regions are in the worksheet while its list stays as it was: a region
// that a poll inside a later walk removes is passed over all the same, and the rest laid out.
TEST_F(ArrivedAnswers, ARegionRemovedWhileALaterWalkPollsIsPassedOver) {
  PollCounter counter;
  ScopedApplicationHost attached(counter);
  shown[0]->set_calc_status(shown[0]->calc_status() | docRegion::DISPLAY_CHANGED);
  doc->UpdateAllViews(HINT_RESULTS);
  turns_until_done();
  ASSERT_TRUE(laid_out(shown[0]));
  answered.clear();
  for (eqRegion* r : shown) r->set_calc_status(r->calc_status() | docRegion::DISPLAY_CHANGED);
  const shpBox gone = shown[3]->getBox();
  counter.on_poll = [&] {
    shown[3]->setSelectState(2);
    doc->set_marked_run(shown[3], shown[3]);
    doc->delete_regions_cmd();
  };
  doc->UpdateAllViews(HINT_RESULTS);
  turns_until_done();
  EXPECT_EQ(counter.on_poll, nullptr) << "the walk did not poll";
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(laid_out(shown[static_cast<size_t>(i)])) << i;
  EXPECT_FALSE(told_changed(gone)) << "the removed region was laid out";
}

}  // namespace
