// The answers of one worksheet: the engine's notices waiting in the order they came, and the one
// walk that fetches the answers due and lays their regions out again. A document some view shows
// handles its notices on that view's turns (the window's timer, a tool's loop); a document no view
// shows handles each notice as it arrives. Which view has the focus does not matter.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "sheetcore/geometry.h"
#include "sheetcore/kid_membership.h"

class docDocument;
class docRegion;
class dspGraphicsContext;

// The engine's notices: an answer is ready, an answer became invalid.
enum : int { MSG_REGION_READY = 1524, MSG_REGION_INVALID = 1525 };

// Flags of a walk: fetch without laying out; walk even while a calculation runs.
enum : long { REFRESH_NO_REDRAW = 1, REFRESH_RESET_COMPUTING = 2 };

// Flags of a sweep: fetch every answer, not only those due; invalidate each calculating region.
enum : long { SWEEP_EVERY = 1, SWEEP_INVALIDATE = 2 };

class AnswerCycle {
 public:
  using Clock = std::chrono::steady_clock;

  // What a turn works on: the bottom of the part of the worksheet shown (document coordinates;
  // regions starting below it wait) and the context regions are laid out with (taken at each
  // region: a window resized meanwhile has a new one; null lays nothing out).
  struct Shown {
    int32_t bottom = 0;
    std::function<dspGraphicsContext*()> gc;
  };
  // What a walk did: the regions laid out again, and the rectangles their answers changed
  // (document coordinates, old and new boxes).
  struct Walked {
    std::vector<docRegion*> laid_out;
    std::vector<shpRect> changed;
  };

  explicit AnswerCycle(docDocument& doc) : doc_(doc) {}
  AnswerCycle(const AnswerCycle&) = delete;
  AnswerCycle& operator=(const AnswerCycle&) = delete;

  // Views showing the document: while there is one, notices wait for a turn.
  void add_view() { ++views_; }
  void remove_view() { views_ -= views_ > 0 ? 1 : 0; }
  bool paced() const { return views_ > 0; }

  // A notice for the region with the engine handle: waits for a turn, or is handled at once when
  // no view shows the document.
  void post(int message, long handle);
  size_t pending() const { return queue_.size(); }
  // Drops the waiting notices (the document's regions are going).
  void discard() { queue_.clear(); }

  // Answers may have changed (the document's HINT_RESULTS): the next turn walks what is shown.
  // A cycle that had nothing due asks its document's views for a frame, as a notice does.
  void want_walk();
  bool walk_wanted() const { return walk_wanted_; }
  // Whether a turn has work: notices waiting or a walk wanted.
  bool due() const { return !queue_.empty() || walk_wanted_; }

  // A turn: the notices waiting (run_notices), then the walk if one is wanted; a calculation
  // running keeps the walk wanted for a later turn. Answers how many notices were handled.
  int turn(const Shown& shown, Walked& walked, Clock::time_point deadline = Clock::time_point::max());
  // Handles the waiting notices in order until the deadline (notices left wait for the next
  // turn): a ready answer is fetched; an invalid one shown is fetched by a walk of what is shown;
  // the regions whose answers were taken (fetch keeps them in the queue) are laid out together
  // at the end, those shown only, without a walk. Answers how many engine notices were handled;
  // what the walks and lay-outs did is added to `walked`.
  int run_notices(const Shown& shown, Walked& walked, Clock::time_point deadline = Clock::time_point::max());
  // The walk: from the top down to what is shown, fetches each calculating region's answer that
  // is due and lays out again each region whose display changed. While a calculation runs it is
  // put off (kept wanted for a turn after it) unless REFRESH_RESET_COMPUTING; the interrupt key
  // stops it: the user's events are pumped on the way in, then before a region with work once
  // kPollEveryMs of the host's clock have passed since the last poll.
  Walked walk(const Shown& shown, long flags);
  static constexpr uint32_t kPollEveryMs = 4;

  // ---- the calculating commands: every answer is taken from the engine here
  // Fetches the region's answer now (entering or leaving it, `=`, Calculate, a region undone
  // back, the text form). A changed answer is laid out by the next turn of a view showing the
  // document, which tells the host its rectangles.
  void fetch(docRegion& region);
  // The commands over the whole worksheet (Recalculate, printing's recalculation, Calculate
  // Worksheet, the automation's Recalculate, the tools): each calculating region of `regions`
  // still in the document, in order and held alive across the engine's calls (a message handled
  // meanwhile may remove regions), gets `before` (sending it to the engine), then its answer if
  // due (every answer with SWEEP_EVERY), then with SWEEP_INVALIDATE its repaint when no view
  // shows the document (a view's next walk lays it out and repaints it). Answers how many
  // answers were fetched.
  int sweep(const std::vector<docRegion*>& regions, long flags, const std::function<void(docRegion&)>& before = {});

 private:
  // The document's host is told that a frame is wanted.
  void tell_views();
  // The engine's answer for the region, into it.
  void take(docRegion& region);
  void handle(int message, long handle, const Shown* shown, Walked& walked);
  // Whether a calculating region above `bottom` has an answer due or a display to lay out.
  bool has_work_above(int32_t bottom) const;
  // Which of the document's regions are still in it, for the walks: remembered from walk to walk
  // while the document's list of regions stays as it was (a walk takes the list's own kids, so
  // until it changes no other list is asked about).
  docKidMembership& membership();

  struct Notice {
    int message;
    long handle;
  };
  docDocument& doc_;
  std::deque<Notice> queue_;
  int views_ = 0;
  bool walk_wanted_ = false;
  docKidMembership membership_;
  uint64_t membership_changes_ = 0;
};
