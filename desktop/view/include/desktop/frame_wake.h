// Wakes a window at a time a frame state asked for: one single-shot timer, set to the earliest
// time asked for until it fires. It decides nothing; what runs at the wake-up asks the frame
// state again.
#pragma once

#include <chrono>
#include <functional>

class QObject;
class QTimer;

namespace desk {

class FrameWake {
 public:
  using Time = std::chrono::steady_clock::time_point;
  // `work` runs at each wake-up; the timer is a child of `owner`.
  FrameWake(QObject* owner, std::function<void()> work);
  FrameWake(const FrameWake&) = delete;
  FrameWake& operator=(const FrameWake&) = delete;

  // Wakes at `at` (at once, on the event loop's next turn, when it has passed), unless a wake-up
  // is already set no later.
  void at(Time at);
  void cancel();
  bool pending() const;
  // The time of the wake-up set (meaningless unless pending).
  Time when() const { return when_; }

 private:
  QTimer* timer_;
  Time when_{};
};

}  // namespace desk
