// One message box as the library asks it of the application host, its answers, and the
// answer of a program without a user.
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

// The headless answer: OK for notes, No for yes/no, Cancel otherwise.
MessageAnswer headless_answer(MessageBoxKind kind);
// A box without a user: warnings and errors go to standard error; the headless answer.
MessageAnswer show_headless(const MessageBoxRequest& box);
