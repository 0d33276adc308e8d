// Callbacks told each time a worksheet is marked changed (automation clients' change events).
#pragma once

#include <functional>
#include <utility>
#include <vector>

class ChangedListeners {
 public:
  using Listener = std::function<void()>;

  // Adds a listener; the number removes it again.
  int add(Listener listener) {
    listeners_.emplace_back(++last_, std::move(listener));
    return last_;
  }
  void remove(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  bool empty() const { return listeners_.empty(); }

  // Calls every listener; one may add or remove listeners while it is called.
  void notify() const {
    if (listeners_.empty()) return;
    const auto now = listeners_;
    for (const auto& [id, listener] : now)
      if (listener) listener();
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int last_ = 0;
};
