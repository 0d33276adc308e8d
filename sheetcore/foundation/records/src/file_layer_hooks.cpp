#include "records/file_messages.h"

#include "records/installed_hooks.h"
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

constinit InstalledHooks<FileMessageSink, &FileMessageSink::internal_error, &FileMessageSink::user_error,
                         &FileMessageSink::information>
    g_messages{{box_internal_error, box_user_error, box_information}};

}  // namespace

const FileMessageSink& file_messages() { return g_messages.get(); }
void set_file_messages(const FileMessageSink& sink) { g_messages.install(sink); }
void reset_file_messages() { g_messages.reset(); }
