#include "records/busy_hooks.h"

namespace {

void no_busy() {}
int no_interrupt(int) { return 0; }
void no_status(const char*) {}

constexpr BusyHooks kDefaultBusy{no_busy, no_busy, no_interrupt, no_status};

BusyHooks& busy() {
  static BusyHooks hooks = kDefaultBusy;
  return hooks;
}

}  // namespace

const BusyHooks& busy_hooks() { return busy(); }

void set_busy_hooks(const BusyHooks& hooks) {
  BusyHooks h = hooks;
  if (!h.begin_transfer_busy) h.begin_transfer_busy = no_busy;
  if (!h.end_busy) h.end_busy = no_busy;
  if (!h.poll_user_interrupt) h.poll_user_interrupt = no_interrupt;
  if (!h.set_busy_status_text) h.set_busy_status_text = no_status;
  busy() = h;
}

void reset_busy_hooks() { busy() = kDefaultBusy; }
