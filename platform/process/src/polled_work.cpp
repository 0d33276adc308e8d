#include "platform/polled_work.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ts {

void run_polled(const std::function<void(const std::atomic<bool>& stop)>& work, const std::function<bool()>& poll,
                int interval_ms) {
  std::atomic<bool> stop{false};
  std::mutex m;
  std::condition_variable ended;
  bool done = false;
  std::thread worker([&] {
    work(stop);
    const std::lock_guard<std::mutex> lock(m);
    done = true;
    ended.notify_one();
  });
  std::unique_lock<std::mutex> lock(m);
  while (!done) {
    if (ended.wait_for(lock, std::chrono::milliseconds(interval_ms), [&] { return done; })) break;
    if (!poll || stop.load()) continue;
    lock.unlock();
    if (poll()) stop.store(true);
    lock.lock();
  }
  lock.unlock();
  worker.join();
}

}  // namespace ts
