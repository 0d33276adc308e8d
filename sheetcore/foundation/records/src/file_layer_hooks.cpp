#include "records/file_messages.h"
#include "sheetcore/message_boxes.h"

namespace {

void box_internal_error(const char* text) { report_internal_error(text); }

void box_user_error(const char* key, const char* argument) {
  if (argument != nullptr) {
    show_error_message_fmt(nullptr, key, argument);
  } else {
    show_error_message_fmt(nullptr, key);
  }
}

void box_information(const char* text) { show_warning(text); }

constexpr FileMessageSink kDefaultMessages{box_internal_error, box_user_error, box_information};

FileMessageSink& messages() {
  static FileMessageSink sink = kDefaultMessages;
  return sink;
}

}  // namespace

const FileMessageSink& file_messages() { return messages(); }

void set_file_messages(const FileMessageSink& sink) {
  FileMessageSink s = sink;
  if (!s.internal_error) s.internal_error = kDefaultMessages.internal_error;
  if (!s.user_error) s.user_error = kDefaultMessages.user_error;
  if (!s.information) s.information = kDefaultMessages.information;
  messages() = s;
}

void reset_file_messages() { messages() = kDefaultMessages; }
