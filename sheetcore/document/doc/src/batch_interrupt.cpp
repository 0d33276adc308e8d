#include "sheetcore/batch_interrupt.h"

#include <atomic>
#include <csignal>

#include <signal.h>

namespace {

// Lock-free, so that the signal handler and another thread may set them.
std::atomic<int> g_pending{0};
std::atomic<int> g_arrived{0};
static_assert(std::atomic<int>::is_always_lock_free);
bool g_installed = false;
struct sigaction g_previous {};

extern "C" void on_sigint(int) { raise_batch_interrupt(); }

}  // namespace

bool install_batch_interrupt_handler() {
  if (g_installed) return true;
  struct sigaction action {};
  action.sa_handler = on_sigint;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGINT, &action, &g_previous) != 0) return false;
  g_installed = true;
  return true;
}

void remove_batch_interrupt_handler() {
  if (!g_installed) return;
  sigaction(SIGINT, &g_previous, nullptr);
  g_installed = false;
  g_pending = 0;
  g_arrived = 0;
}

void raise_batch_interrupt() {
  g_pending = 1;
  g_arrived = 1;
}

bool take_batch_interrupt() { return g_pending.exchange(0) != 0; }

bool batch_interrupt_arrived() { return g_arrived != 0; }
