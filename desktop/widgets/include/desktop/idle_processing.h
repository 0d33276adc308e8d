// Idle time for the worksheet library's idle-time objects: once the program's event queue has
// been worked off after any event, each registered object gets its turn (in the order they
// registered), and nothing runs again until the next event comes. No timer polls them.
#pragma once

namespace desk {

// Held by each window that is an idle-time object: while one lives, the passes run (the
// processing is installed on the application with the first).
class IdleProcessingUser {
 public:
  IdleProcessingUser();
  ~IdleProcessingUser();
  IdleProcessingUser(const IdleProcessingUser&) = delete;
  IdleProcessingUser& operator=(const IdleProcessingUser&) = delete;

 private:
  bool counted_ = false;
};

// How many idle passes have run since the start (tests).
long idle_pass_count();

}  // namespace desk
