#include "records/busy_hooks.h"

#include "records/installed_hooks.h"

namespace {

void no_busy() {}
int no_interrupt(int) { return 0; }
void no_status(const char*) {}

constinit InstalledHooks<BusyHooks, &BusyHooks::begin_transfer_busy, &BusyHooks::end_busy,
                         &BusyHooks::poll_user_interrupt, &BusyHooks::set_busy_status_text>
    g_busy{{no_busy, no_busy, no_interrupt, no_status}};

}  // namespace

const BusyHooks& busy_hooks() { return g_busy.get(); }
void set_busy_hooks(const BusyHooks& hooks) { g_busy.install(hooks); }
void reset_busy_hooks() { g_busy.reset(); }
