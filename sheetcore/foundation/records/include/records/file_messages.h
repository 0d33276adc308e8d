// Where the file layer's messages go. The defaults are the library's message boxes
// (report_internal_error, show_error_message_fmt, show_warning); tests install recorders.
#pragma once

struct FileMessageSink {
  // Developer diagnostics (report_internal_error).
  void (*internal_error)(const char* text);
  // A message key and its one text argument for the user (show_error_message_fmt).
  void (*user_error)(const char* key, const char* argument);
  // A ready-made information text for the user (a task-modal information box).
  void (*information)(const char* text);
};

const FileMessageSink& file_messages();
void set_file_messages(const FileMessageSink& sink);
// Back to the message-box defaults.
void reset_file_messages();
