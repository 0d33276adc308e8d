// When a view draws and shows: what happened, at which times, and what the frame state says to do
// at a moment (with or without a calculation running, with or without answers waiting).
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "sheetcore/frame_state.h"

namespace {

using std::chrono::milliseconds;
using Act = FrameState::Act;

enum class Happened { damaged, scrolled, taking, taken, shown, drag_outside, drag_repeated, drag_inside };

struct Event {
  Happened what;
  int at_ms;
};

struct FrameCase {
  const char* name;
  std::vector<Event> events;
  int now_ms;
  bool busy;
  bool answers;
  Act act;
  // When to act (ignored for nothing).
  int at_ms;
};

FrameState::Time at(int ms) { return FrameState::Time{} + milliseconds(1000 + ms); }

void apply(FrameState& frame, const Event& e) {
  switch (e.what) {
    case Happened::damaged: frame.damaged(); break;
    case Happened::scrolled: frame.scrolled(); break;
    case Happened::taking: frame.taking_answers(at(e.at_ms)); break;
    case Happened::taken: frame.answers_taken(at(e.at_ms)); break;
    case Happened::shown: frame.shown(at(e.at_ms)); break;
    case Happened::drag_outside: frame.drag_outside(at(e.at_ms)); break;
    case Happened::drag_repeated: frame.drag_repeated(at(e.at_ms)); break;
    case Happened::drag_inside: frame.drag_inside(); break;
  }
}

TEST(FrameStateTest, SaysWhatToDoAndWhen) {
  using H = Happened;
  const FrameCase cases[] = {
      {"nothing happened", {}, 5, false, false, Act::nothing, 0},
      {"damage is shown on the turn it comes", {{H::damaged, 0}}, 5, false, false, Act::show, 5},
      {"what was shown asks for nothing more", {{H::damaged, 0}, {H::shown, 1}}, 5, false, false, Act::nothing, 0},
      {"damage after a showing is shown again", {{H::shown, 1}, {H::damaged, 2}}, 5, false, false, Act::show, 5},
      {"an answer waiting is taken on the turn it arrives", {}, 5, false, true, Act::take_answers, 5},
      {"answers are taken before damage is shown", {{H::damaged, 0}}, 5, false, true, Act::take_answers, 5},
      {"a calculation shows its changes once a frame", {{H::shown, 0}, {H::damaged, 1}}, 5, true, false, Act::show,
       16},
      {"a frame after the last showing it shows at once", {{H::shown, 0}, {H::damaged, 1}}, 30, true, false,
       Act::show, 30},
      {"a calculation's first change is shown at once", {{H::damaged, 1}}, 5, true, false, Act::show, 5},
      {"answers during a calculation are taken once a poll interval", {{H::taken, 10}}, 12, true, true,
       Act::take_answers, 35},
      {"a due showing comes before the next poll", {{H::shown, 0}, {H::taken, 10}, {H::damaged, 11}}, 12, true,
       true, Act::show, 16},
      {"answers never taken during a calculation are taken now", {}, 3, true, true, Act::take_answers, 3},
      {"a scroll's answers come first", {{H::scrolled, 0}}, 1, false, false, Act::take_answers, 1},
      {"while a scroll's answers are taken it shows after a frame", {{H::scrolled, 0}, {H::taking, 0}}, 5, false,
       true, Act::show, 16},
      {"a scroll's answers that take longer than a frame show it", {{H::scrolled, 0}, {H::taking, 0}}, 20, true,
       true, Act::show, 20},
      {"answers being taken with nothing drawn ask for nothing", {{H::taking, 0}}, 5, true, true, Act::nothing, 0},
      {"answers taken again show a frame after the last showing",
       {{H::shown, 10}, {H::taking, 12}, {H::damaged, 13}}, 14, true, true, Act::show, 28},
      {"a scroll whose answers were taken is shown at once", {{H::scrolled, 0}, {H::taking, 1}, {H::taken, 3}}, 4,
       false, false, Act::show, 4},
      {"while calculating a scroll is shown at once", {{H::taken, 0}, {H::scrolled, 1}}, 4, true, false, Act::show,
       4},
      {"while calculating a scroll shown takes its answers at the poll",
       {{H::taken, 0}, {H::scrolled, 1}, {H::shown, 4}}, 5, true, false, Act::take_answers, 25},
      {"a drag outside the window is repeated an interval later", {{H::drag_outside, 0}}, 5, false, false,
       Act::repeat_drag, 25},
      {"moves outside do not put the repeat off", {{H::drag_outside, 0}, {H::drag_outside, 20}}, 21, false, false,
       Act::repeat_drag, 25},
      {"each repeat is followed by the next", {{H::drag_outside, 0}, {H::drag_repeated, 26}}, 27, false, false,
       Act::repeat_drag, 51},
      {"what a repeat drew is shown before the next repeat", {{H::drag_outside, 0}, {H::damaged, 26}}, 27, false,
       false, Act::show, 27},
      {"a drag back in the window repeats nothing", {{H::drag_outside, 0}, {H::drag_inside, 3}}, 30, false, false,
       Act::nothing, 0},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    FrameState frame;
    for (const Event& e : c.events) apply(frame, e);
    const FrameState::Step step = frame.next(at(c.now_ms), c.busy, c.answers);
    EXPECT_EQ(step.act, c.act);
    if (c.act != Act::nothing) EXPECT_EQ(step.at, at(c.at_ms));
  }
}

TEST(FrameStateTest, KeepsTheWholePaintThePaintAskedForAndThePartAskedFor) {
  FrameState frame;
  EXPECT_TRUE(frame.whole_wanted()) << "the first paint draws whole";
  frame.painted_whole(150);
  EXPECT_FALSE(frame.whole_wanted());
  EXPECT_EQ(frame.painted_zoom(), 150);
  frame.paint_asked();
  EXPECT_TRUE(frame.paint_pending());
  frame.painted();
  EXPECT_FALSE(frame.paint_pending());

  // Before the first paint no part was asked for; after it, a scroll or a zoom is a new part once.
  const ViewPlacement start{{0, 0}, 100};
  EXPECT_FALSE(frame.shows_new_part({{0, 40}, 100}));
  frame.first_paint(start);
  EXPECT_TRUE(frame.first_paint_done());
  EXPECT_FALSE(frame.shows_new_part(start));
  EXPECT_TRUE(frame.shows_new_part({{0, 40}, 100}));
  EXPECT_FALSE(frame.shows_new_part({{0, 40}, 100}));
  EXPECT_TRUE(frame.shows_new_part({{0, 40}, 200}));
}

}  // namespace
