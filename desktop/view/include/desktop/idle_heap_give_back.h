// After the view let go of pictures of regions far from it, the heap's free pages are handed
// back to the system once the window has been idle for a while: one single-shot timer, pushed
// back by each new drop; when it fires while the window is busy it waits one period more.
#pragma once

#include <functional>

class QObject;
class QTimer;

namespace desk {

class IdleHeapGiveBack {
 public:
  // How long the window stays quiet before the pages go.
  static constexpr int kQuietMs = 1000;
  // `busy` answers whether the window has work going on; the timer is a child of `owner`.
  IdleHeapGiveBack(QObject* owner, std::function<bool()> busy, int quiet_ms = kQuietMs);
  IdleHeapGiveBack(const IdleHeapGiveBack&) = delete;
  IdleHeapGiveBack& operator=(const IdleHeapGiveBack&) = delete;

  // Something was let go: the pages go once the window has been quiet for the period.
  void dropped();
  bool pending() const;
  // How many times the pages were handed back.
  int given_back() const { return given_back_; }

 private:
  void quiet();

  QTimer* timer_;
  std::function<bool()> busy_;
  int given_back_ = 0;
};

}  // namespace desk
