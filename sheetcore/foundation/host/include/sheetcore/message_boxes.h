// Warnings, errors and questions of the worksheet library. Every box goes to the application
// host (sheetcore/application_host.h): the GUI shows it, tests read its text and script the
// answer. Headless (a program without a user) a question is answered with the choice that
// changes nothing.
#pragma once

#include "sheetcore/message_box.h"

void show_warning(const char* text);
// The box's answer (MessageAnswer as int).
int show_error(const char* text);
// 1 for Yes, 0 otherwise.
int ask_yes_no(const char* text);
int ask_yes_no_ignoring_owner(void* ignored, const char* text);
// 1 for Yes, 0 for No, -1 for Cancel or a closed box.
int ask_yes_no_cancel(const char* text);
// 1 for OK, -1 otherwise.
int ask_ok_cancel(const char* text);
// Written to standard error while the developer-messages switch is on; otherwise nothing.
void report_internal_error(const char* text);
// The message text of `key` as a printf format with the values, cut to 255 characters, shown
// with show_error.
int show_error_message_fmt(void* ignored, const char* key, ...);
