#include "compbase/continuations.h"

#include <deque>
#include <mutex>

namespace compbase {
namespace {

std::mutex queue_mutex;
std::deque<std::function<void()>>& queue() {
  static std::deque<std::function<void()>> q;
  return q;
}

}  // namespace

void post_continuation(std::function<void()> work) {
  std::lock_guard lock(queue_mutex);
  queue().push_back(std::move(work));
}

int run_posted_continuations() {
  std::deque<std::function<void()>> now;
  {
    std::lock_guard lock(queue_mutex);
    now.swap(queue());
  }
  int ran = 0;
  for (auto& work : now) {
    if (work) work();
    ++ran;
  }
  return ran;
}

void reset_posted_continuations() {
  std::lock_guard lock(queue_mutex);
  queue().clear();
}

}  // namespace compbase
