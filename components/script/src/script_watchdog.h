// Stops a script that runs too long or allocates without bound: while armed, a thread watches
// the clock and the process's resident memory and interrupts the engine when either limit is
// passed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class QJSEngine;

namespace tsscript {

enum class ScriptStop { none, time, memory };

class ScriptWatchdog {
 public:
  ScriptWatchdog();
  ~ScriptWatchdog();
  ScriptWatchdog(const ScriptWatchdog&) = delete;
  ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

  // Watches `engine` from now on (limits in milliseconds and bytes above the memory now).
  void arm(QJSEngine* engine, int64_t milliseconds, int64_t bytes);
  // Stops watching; what stopped the script, if anything did.
  ScriptStop disarm();

  // The process's resident memory in bytes (0 when unknown).
  static int64_t resident_bytes();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  QJSEngine* engine_ = nullptr;
  int64_t deadline_ms_ = 0;
  int64_t memory_limit_ = 0;
  ScriptStop stopped_ = ScriptStop::none;
  bool quit_ = false;
  std::thread thread_;
};

}  // namespace tsscript
