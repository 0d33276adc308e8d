#include "records/busy_hooks.h"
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

void no_busy() {}
int no_interrupt(int) { return 0; }
void no_status(const char*) {}

constexpr BusyHooks kDefaultBusy{no_busy, no_busy, no_interrupt, no_status};

FileMessageSink& messages() {
  static FileMessageSink sink = kDefaultMessages;
  return sink;
}

BusyHooks& busy() {
  static BusyHooks hooks = kDefaultBusy;
  return hooks;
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

const BusyHooks& busy_hooks() { return busy(); }

void set_busy_hooks(const BusyHooks& hooks) {
  BusyHooks h = hooks;
  if (!h.begin_transfer_busy) h.begin_transfer_busy = no_busy;
  if (!h.end_busy) h.end_busy = no_busy;
  if (!h.poll_user_interrupt) h.poll_user_interrupt = no_interrupt;
  if (!h.set_busy_status_text) h.set_busy_status_text = no_status;
  busy() = h;
}

void reset_busy_hooks() { busy() = kDefaultBusy; }
