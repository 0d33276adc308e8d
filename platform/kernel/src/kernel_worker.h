// The kernel's worker thread: runs one job at a time for a calling thread that waits, asking
// a poll function every few tens of milliseconds whether to stop.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tskernel {

class KernelWorker {
 public:
  // Starts the thread and runs `setup` on it first; `setup` answers false with a reason to
  // end the thread without taking jobs.
  explicit KernelWorker(std::function<bool(std::string& reason)> setup);
  ~KernelWorker();
  KernelWorker(const KernelWorker&) = delete;
  KernelWorker& operator=(const KernelWorker&) = delete;

  // Waits for the setup; true when the worker takes jobs, else `reason` tells why not.
  bool wait_ready(std::string& reason);

  // Runs `job` on the worker and waits for it. While waiting, `poll` is called on the calling
  // thread every `interval`; the first time it answers true, `stop` is called (also on the
  // calling thread) and the wait goes on, without further polls, until the job ends.
  void run(const std::function<void()>& job, const std::function<bool()>& poll,
           const std::function<void()>& stop,
           std::chrono::milliseconds interval = std::chrono::milliseconds(20));

 private:
  enum class State { starting, ready, failed, busy, done, closing };
  void main(std::function<bool(std::string&)> setup);

  std::mutex mutex_;
  std::condition_variable wake_worker_;
  std::condition_variable wake_caller_;
  State state_ = State::starting;
  std::string failure_;
  const std::function<void()>* job_ = nullptr;
  std::thread thread_;
};

}  // namespace tskernel
