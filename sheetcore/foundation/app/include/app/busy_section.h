// The busy section: nesting counter, busy cursor, the process-wide interruption flag, the poll
// and the status line. Headless until a user interface installs its `BusyUi`: the poll then
// pumps its messages and the cursors are shown through it.
#pragma once

#include <cstdint>

// A cursor as the busy section shows it; 0 is none.
using BusyCursor = int;
enum : BusyCursor { CALC_CURSOR = 1, CALC_CURSOR1 = 2, HELP_CURSOR = 3, ARROW_CURSOR = 4 };

// What the busy section needs of the user interface.
struct BusyUi {
  // Shows the cursor; gives the one that was showing.
  BusyCursor (*show_cursor)(BusyCursor cursor);
  // The cursor showing now.
  BusyCursor (*shown_cursor)();
  // 1 when the main frame is in context-help mode.
  int (*context_help_mode)();
  // Pumps one waiting message; false when none waits.
  bool (*pump_message)();
  // The application object's idle update, called with 0 on the outermost entry.
  void (*on_idle)(long count);
  // Milliseconds of a tick counter that may wrap around.
  uint32_t (*tick_count)();
};

const BusyUi& busy_ui();
void set_busy_ui(const BusyUi& ui);  // null members keep the headless ones

void begin_busy(BusyCursor cursor = 0);
void begin_transfer_busy();
void end_busy();
int poll_user_interrupt(int unused = 1);
// The number of open busy sections; when nonzero an interruption is requested.
int DllDoClose();
// Asks for an interruption (the worksheet view, after the user confirmed).
void request_interrupt();

// The status line: at most kStatusTextSize - 1 characters; longer texts are cut.
inline constexpr int kStatusTextSize = 512;
void set_busy_status_text(const char* text);
int set_busy_status_message(const char* key);
const char* busy_status_text();

int set_active_window_number(int number);
int active_window_number();

void show_calc_cursor_frame();
void refresh_calc_cursor();
void set_busy_cursor(BusyCursor cursor);
void restore_busy_cursor();
void restore_normal_cursor();
int in_context_help_mode();

// State for callers and tests.
int busy_counter();
int busy_flag();
int interrupt_requested();
BusyCursor current_busy_cursor();
int animation_phase();

// 1 while the library starts (the poll then never pumps).
int library_initialising();
void set_library_initialising(int on);

// Points the file layer's busy hooks at this busy section.
void install_busy_hooks();

// Back to the state at load, the headless interface and the default hooks (tests).
void reset_busy_state();
