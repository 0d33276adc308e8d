// The busy section: nesting counter, busy cursor, the process-wide interruption flag, the poll
// and the status line. The cursors are shown, and the poll pumps events, through the
// application host.
#pragma once

#include <cstdint>

#include "sheetcore/application_host.h"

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

// Back to the state at load and the default hooks (tests).
void reset_busy_state();
