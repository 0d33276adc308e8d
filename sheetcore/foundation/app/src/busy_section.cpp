#include "app/busy_section.h"

#include <cstring>

#include "platform/message_texts.h"
#include "records/busy_hooks.h"
#include "sheetcore/application_host.h"
#include "sheetcore/float_env_scope.h"
#include "valuehelpers/registry_dword.h"

namespace {

struct BusyState {
  int counter = 0;
  int busy = 0;
  int interrupt = 0;
  uint32_t tick = 0;
  int phase = 0;
  int transfer = 0;
  int status_shown = 0;
  BusyCursor saved = 0;
  BusyCursor current = 0;
  int suppression = -1;  // not read yet
  int window_number = 1;
  int initialising = 0;
  char status[kStatusTextSize] = {};
};

BusyState& state() {
  static BusyState s;
  return s;
}

bool take_interrupt() {
  if (!state().interrupt) return false;
  state().interrupt = 0;
  return true;
}

void transfer_status(const char* text) { set_busy_status_text(text); }
void transfer_end() { end_busy(); }

}  // namespace

void begin_busy(BusyCursor cursor) {
  BusyState& s = state();
  if (s.counter == 0) {
    set_busy_cursor(cursor != 0 ? cursor : CALC_CURSOR);
    s.phase = 1;
    refresh_calc_cursor();
    s.status_shown = 0;
    s.busy = 1;
    s.transfer = 0;
    s.tick = application_host().tick_count();
  }
  if (++s.counter == 1) application_host().on_idle(0);
}

void begin_transfer_busy() {
  begin_busy(0);
  state().status_shown = 1;
  state().transfer = 1;
}

void end_busy() {
  BusyState& s = state();
  if (s.counter <= 0) return;  // unpaired: nothing is open
  if (--s.counter != 0) return;
  if (s.status_shown == 1) set_busy_status_message(nullptr);
  s.transfer = 0;
  restore_busy_cursor();
  s.phase = 0;
  refresh_calc_cursor();
  s.busy = 0;
  restore_busy_cursor();
}

int poll_user_interrupt(int) {
  FloatEnvScope keep_fp(FloatEnvScope::kKeep);
  BusyState& s = state();
  if (s.suppression < 0) s.suppression = read_registry_dword("Preferences", "DEBUGMessagePumpSuppression", 0);
  if (s.suppression != 0 || s.counter == 0 || s.initialising) return 0;
  const uint32_t now = application_host().tick_count();
  if (now < s.tick || now - s.tick >= 200) {
    s.tick = now;
    s.phase = s.phase ? 0 : 1;
    refresh_calc_cursor();
  }
  while (application_host().pump_event())
    if (take_interrupt()) return 1;
  return take_interrupt() ? 1 : 0;
}

int DllDoClose() {
  if (state().counter != 0) state().interrupt = 1;
  return state().counter;
}

void request_interrupt() { state().interrupt = 1; }

void set_busy_status_text(const char* text) {
  if (text == nullptr) return;
  const size_t n = strnlen(text, kStatusTextSize - 1);
  std::memcpy(state().status, text, n);
  state().status[n] = '\0';
}

int set_busy_status_message(const char* key) {
  const char* text = key != nullptr ? Msg(key) : "";
  if (text == nullptr) return 0;
  set_busy_status_text(text);
  return static_cast<int>(std::strlen(state().status)) + 1;
}

const char* busy_status_text() { return state().status; }

int set_active_window_number(int number) {
  if (number == 0) number = 1;
  if (number != state().window_number) state().window_number = number;
  return number;
}

int active_window_number() { return state().window_number; }

void show_calc_cursor_frame() { set_busy_cursor(state().phase == 1 ? CALC_CURSOR1 : CALC_CURSOR); }

void refresh_calc_cursor() {
  if (state().current == CALC_CURSOR || state().current == CALC_CURSOR1) show_calc_cursor_frame();
}

void set_busy_cursor(BusyCursor cursor) {
  BusyState& s = state();
  const BusyCursor chosen = in_context_help_mode() ? HELP_CURSOR : cursor;
  BusyCursor previous = cursor;
  if (chosen != application_host().shown_cursor()) previous = application_host().show_cursor(chosen);
  if (s.current == 0) s.saved = previous;
  s.current = chosen;
}

void restore_busy_cursor() {
  BusyState& s = state();
  if (s.current == 0) return;
  const bool help = in_context_help_mode() != 0;
  BusyCursor was_showing = application_host().shown_cursor();
  if (help) {
    was_showing = application_host().show_cursor(HELP_CURSOR);
  } else if (s.transfer != 1) {
    was_showing = application_host().show_cursor(s.saved);
  }
  if (was_showing != s.current && s.transfer == 0) application_host().show_cursor(was_showing);
  s.current = help ? HELP_CURSOR : 0;
}

void restore_normal_cursor() {
  application_host().show_cursor(state().saved);
  state().current = 0;
}

int in_context_help_mode() { return application_host().context_help_mode() ? 1 : 0; }

int busy_counter() { return state().counter; }
int busy_flag() { return state().busy; }
int interrupt_requested() { return state().interrupt; }
BusyCursor current_busy_cursor() { return state().current; }
int animation_phase() { return state().phase; }

int library_initialising() { return state().initialising; }
void set_library_initialising(int on) { state().initialising = on ? 1 : 0; }

void install_busy_hooks() {
  set_busy_hooks({begin_transfer_busy, transfer_end, poll_user_interrupt, transfer_status});
}

void reset_busy_state() {
  state() = BusyState();
  reset_busy_hooks();
}
