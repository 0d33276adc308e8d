// Warnings, errors and questions of the worksheet library. Every box goes to one replaceable
// message sink: the GUI shows it, tests read its text and script the answer. Without a sink (a
// program without a user) a question is answered with the choice that changes nothing.
#pragma once

#include <string>

enum class MessageBoxKind { warning, error, yes_no, yes_no_cancel, ok_cancel, internal_error };

// The answers, at the window system's numbers.
enum class MessageAnswer : int { ok = 1, cancel = 2, yes = 6, no = 7, closed = 0 };

struct MessageBoxRequest {
  MessageBoxKind kind;
  std::string caption;
  std::string text;
  bool task_modal;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual MessageAnswer show(const MessageBoxRequest& box) = 0;
};

// Installs a sink (not owned; null: the headless default) and answers the previous one.
MessageSink* set_message_sink(MessageSink* sink);
// The headless answer: OK for notes, No for yes/no, Cancel otherwise.
MessageAnswer headless_answer(MessageBoxKind kind);
// A box without a user: warnings and errors go to standard error; the headless answer.
MessageAnswer show_headless(const MessageBoxRequest& box);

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
