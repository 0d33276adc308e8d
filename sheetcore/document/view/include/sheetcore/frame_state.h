// When a view draws and shows what it drew. The window hands it what happened (the document asked
// for a frame, the view scrolled or changed, answers were taken, a paint was asked of the window
// and came) and asks, with the time and whether a calculation runs, what to do: take the answers
// waiting and show what they change, show what was drawn, or nothing; now or at a later time.
// Outside a calculation everything is shown on the turn it comes. A calculation runs the event
// loop in its interrupt polls: its changes are shown at most once a frame, and the answers it
// leaves are taken every poll interval until it ends. After a scroll the answers of what it
// uncovered are taken before it is shown, or shown after a frame if they take longer. A drag that
// left the window is repeated by itself at its own interval until it comes back.
#pragma once

#include <chrono>
#include <optional>

#include "sheetcore/view_placement.h"

class FrameState {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;
  // A frame: while a calculation runs the window is shown at most this often.
  static constexpr std::chrono::milliseconds kFrame{16};
  // How often the answers left by a running calculation are taken.
  static constexpr std::chrono::milliseconds kBusyPoll{25};
  // How often a drag outside the window is repeated.
  static constexpr std::chrono::milliseconds kDragRepeat{25};

  enum class Act { nothing, take_answers, show, repeat_drag };
  struct Step {
    Act act = Act::nothing;
    // When to act: at or before now, act now; later, ask again then.
    Time at{};
    bool operator==(const Step&) const = default;
  };

  // ---- what happened
  // Something was drawn or is to be drawn again (the document's damage, input, a hint).
  void damaged() { damaged_ = true; }
  // The view shows another part or zoom outside a calculation: its answers come first.
  void scrolled() {
    answers_first_ = true;
    damaged_ = true;
  }
  // The whole client is drawn again at the next paint (first paint, size, zoom, whole damage).
  void want_whole() { whole_ = true; }
  // Answers are being taken (their polls may run the event loop), and were taken.
  void taking_answers(Time now);
  void answers_taken(Time now);
  // What was drawn was shown on the screen (or the window asked to paint it).
  void shown(Time now);
  // The window was asked to paint, and painted.
  void paint_asked() { paint_asked_ = true; }
  void painted() { paint_asked_ = false; }
  // A drag left the window (its first repeat comes an interval later), was repeated, came back or
  // ended.
  void drag_outside(Time now) {
    if (!drag_repeated_) drag_repeated_ = now;
  }
  void drag_repeated(Time now) { drag_repeated_ = now; }
  void drag_inside() { drag_repeated_.reset(); }
  bool drag_repeating() const { return drag_repeated_.has_value(); }

  // ---- what to do at `now`: `busy` while a calculation runs, `answers` while the answer cycle
  // has work.
  Step next(Time now, bool busy, bool answers) const;

  // ---- what the paints keep
  bool damaged() const { return damaged_; }
  bool whole_wanted() const { return whole_; }
  // A whole paint was drawn, at the zoom.
  void painted_whole(int zoom) {
    whole_ = false;
    painted_zoom_ = zoom;
  }
  bool paint_pending() const { return paint_asked_; }
  bool taking() const { return taking_since_.has_value(); }
  bool answers_first() const { return answers_first_; }
  // Whether the view shows a part or zoom other than the one whose answers were asked for last;
  // it becomes the one asked for. The first paint asks for the part it shows.
  bool shows_new_part(const ViewPlacement& now);
  bool first_paint_done() const { return first_painted_; }
  void first_paint(const ViewPlacement& at);
  // The zoom painted whole last: a frame at another zoom draws whole.
  int painted_zoom() const { return painted_zoom_; }

 private:
  bool damaged_ = false;
  bool whole_ = true;
  bool answers_first_ = false;
  bool paint_asked_ = false;
  bool first_painted_ = false;
  std::optional<Time> taking_since_;
  std::optional<Time> last_shown_;
  std::optional<Time> last_taken_;
  std::optional<Time> drag_repeated_;
  ViewPlacement asked_;
  int painted_zoom_ = 0;
};
