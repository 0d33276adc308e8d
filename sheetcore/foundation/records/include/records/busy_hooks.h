// The busy section as the file layer reaches it: file transfers open a transfer section and
// word its status line, long reads and writes poll it. The defaults do nothing (a poll never
// reports an interruption) until the library's busy section installs its functions.
#pragma once

struct BusyHooks {
  void (*begin_transfer_busy)();
  void (*end_busy)();
  // 1 when an interruption was requested since the last poll.
  int (*poll_user_interrupt)(int);
  void (*set_busy_status_text)(const char* text);
};

const BusyHooks& busy_hooks();
void set_busy_hooks(const BusyHooks& hooks);
void reset_busy_hooks();

// Opens a transfer section and closes it on every way out.
class TransferBusyScope {
 public:
  TransferBusyScope() { busy_hooks().begin_transfer_busy(); }
  ~TransferBusyScope() { busy_hooks().end_busy(); }
  TransferBusyScope(const TransferBusyScope&) = delete;
  TransferBusyScope& operator=(const TransferBusyScope&) = delete;
};
