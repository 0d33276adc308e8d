#include "script_watchdog.h"

#include <unistd.h>

#include <QJSEngine>

#include <chrono>
#include <cstdio>

namespace tsscript {
namespace {

int64_t watchdog_now_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

constexpr auto kWatchdogPoll = std::chrono::milliseconds(5);

}  // namespace

ScriptWatchdog::ScriptWatchdog() : thread_([this] { run(); }) {}

ScriptWatchdog::~ScriptWatchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

int64_t ScriptWatchdog::resident_bytes() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (f == nullptr) return 0;
  long long size = 0, resident = 0;
  const int n = std::fscanf(f, "%lld %lld", &size, &resident);
  std::fclose(f);
  return n == 2 ? static_cast<int64_t>(resident) * static_cast<int64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

void ScriptWatchdog::arm(QJSEngine* engine, int64_t milliseconds, int64_t bytes) {
  const int64_t base = resident_bytes();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    engine_ = engine;
    deadline_ms_ = watchdog_now_ms() + milliseconds;
    memory_limit_ = base > 0 ? base + bytes : 0;
    stopped_ = ScriptStop::none;
  }
  wake_.notify_all();
}

ScriptStop ScriptWatchdog::disarm() {
  std::lock_guard<std::mutex> lock(mutex_);
  engine_ = nullptr;
  return stopped_;
}

void ScriptWatchdog::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!quit_) {
    if (engine_ == nullptr) {
      wake_.wait(lock);
      continue;
    }
    wake_.wait_for(lock, kWatchdogPoll);
    if (engine_ == nullptr || stopped_ != ScriptStop::none) continue;
    if (watchdog_now_ms() > deadline_ms_) {
      stopped_ = ScriptStop::time;
    } else if (memory_limit_ > 0 && resident_bytes() > memory_limit_) {
      stopped_ = ScriptStop::memory;
    }
    if (stopped_ != ScriptStop::none) engine_->setInterrupted(true);
  }
}

}  // namespace tsscript
