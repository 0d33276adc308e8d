#include "kernel_worker.h"

namespace tskernel {

KernelWorker::KernelWorker(std::function<bool(std::string& reason)> setup)
    : thread_([this, setup = std::move(setup)]() mutable { main(std::move(setup)); }) {}

KernelWorker::~KernelWorker() {
  {
    std::unique_lock lock(mutex_);
    wake_caller_.wait(lock, [this] { return state_ != State::starting && state_ != State::busy; });
    state_ = State::closing;
  }
  wake_worker_.notify_one();
  thread_.join();
}

void KernelWorker::main(std::function<bool(std::string&)> setup) {
  std::string reason;
  const bool ok = setup(reason);
  std::unique_lock lock(mutex_);
  if (!ok) {
    failure_ = reason.empty() ? "the kernel could not be set up" : reason;
    state_ = State::failed;
    wake_caller_.notify_all();
    return;
  }
  state_ = State::ready;
  wake_caller_.notify_all();
  for (;;) {
    wake_worker_.wait(lock, [this] { return state_ == State::busy || state_ == State::closing; });
    if (state_ == State::closing) return;
    const std::function<void()>* job = job_;
    lock.unlock();
    (*job)();
    lock.lock();
    state_ = State::done;
    wake_caller_.notify_all();
  }
}

bool KernelWorker::wait_ready(std::string& reason) {
  std::unique_lock lock(mutex_);
  wake_caller_.wait(lock, [this] { return state_ != State::starting; });
  if (state_ == State::failed) {
    reason = failure_;
    return false;
  }
  return true;
}

void KernelWorker::run(const std::function<void()>& job, const std::function<bool()>& poll,
                       const std::function<void()>& stop, std::chrono::milliseconds interval) {
  std::unique_lock lock(mutex_);
  if (state_ != State::ready) return;
  job_ = &job;
  state_ = State::busy;
  wake_worker_.notify_one();
  bool stopping = false;
  while (state_ == State::busy) {
    if (stopping || !poll) {
      wake_caller_.wait(lock, [this] { return state_ != State::busy; });
      break;
    }
    if (wake_caller_.wait_for(lock, interval, [this] { return state_ != State::busy; })) break;
    lock.unlock();
    const bool stop_now = poll();
    if (stop_now && stop) stop();
    lock.lock();
    stopping = stop_now;
  }
  job_ = nullptr;
  state_ = State::ready;
}

}  // namespace tskernel
