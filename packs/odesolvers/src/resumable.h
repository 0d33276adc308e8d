// A routine that stops to ask its caller for data: the reverse-communication integrators are
// written as plain loops that suspend (co_yield) where the caller must act, and resume on the
// caller's next call. The routine's frame holds numbers only, never engine values.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace odesolvers {

class Resumable {
 public:
  struct promise_type {
    int value = 0;
    std::exception_ptr error;

    Resumable get_return_object() {
      return Resumable(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(int v) noexcept {
      value = v;
      return {};
    }
    void return_value(int v) noexcept { value = v; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  Resumable() = default;
  explicit Resumable(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Resumable(Resumable&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Resumable& operator=(Resumable&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Resumable(const Resumable&) = delete;
  Resumable& operator=(const Resumable&) = delete;
  ~Resumable() {
    if (handle_) handle_.destroy();
  }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs to the next co_yield or to the end; rethrows what the routine threw.
  void resume() {
    handle_.resume();
    if (handle_.promise().error) std::rethrow_exception(std::exchange(handle_.promise().error, {}));
  }
  // The value of the last co_yield or of the co_return.
  int value() const { return handle_.promise().value; }

 private:
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace odesolvers
