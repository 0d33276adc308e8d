#include "sheetcore/frame_state.h"

#include <algorithm>

void FrameState::taking_answers(Time now) { taking_since_ = now; }

void FrameState::answers_taken(Time now) {
  taking_since_.reset();
  answers_first_ = false;
  last_taken_ = now;
}

void FrameState::shown(Time now) {
  damaged_ = false;
  last_shown_ = now;
}

FrameState::Step FrameState::next(Time now, bool busy, bool answers) const {
  // While answers are taken nothing is taken again; what is drawn meanwhile is shown once a frame
  // has passed since they began (a scroll's answers first) or since it was last shown.
  if (taking_since_) {
    if (!damaged_) return {};
    Time at = *taking_since_ + kFrame;
    if (!answers_first_ && last_shown_) at = std::max(at, *last_shown_ + kFrame);
    return {Act::show, std::max(at, now)};
  }
  // Answers waiting are taken on this turn, and what they change shown with them; a running
  // calculation keeps its own until it ends, asked again every poll interval.
  const bool take = answers || answers_first_;
  if (take && !busy) return {Act::take_answers, now};
  Step step;
  // The earliest of what is due; at the same time, answers before a showing before a drag.
  const auto sooner = [&](Act act, Time at) {
    at = std::max(at, now);
    if (step.act == Act::nothing || at < step.at) step = {act, at};
  };
  if (take) sooner(Act::take_answers, last_taken_ ? *last_taken_ + kBusyPoll : now);
  if (damaged_) sooner(Act::show, busy && last_shown_ ? *last_shown_ + kFrame : now);
  if (drag_repeated_) sooner(Act::repeat_drag, *drag_repeated_ + kDragRepeat);
  return step;
}

bool FrameState::shows_new_part(const ViewPlacement& now) {
  if (!first_painted_ || (now.origin == asked_.origin && now.zoom == asked_.zoom)) return false;
  asked_ = now;
  return true;
}

void FrameState::first_paint(const ViewPlacement& at) {
  first_painted_ = true;
  asked_ = at;
}
