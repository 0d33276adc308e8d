#include "sheetcore/batch_interrupt.h"

#include <csignal>

#include <signal.h>

namespace {

volatile std::sig_atomic_t g_sigint = 0;
bool g_installed = false;
struct sigaction g_previous {};

extern "C" void on_sigint(int) { g_sigint = 1; }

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
  g_sigint = 0;
}

bool take_batch_interrupt() {
  if (g_sigint == 0) return false;
  g_sigint = 0;
  return true;
}
