#include "sheetcore/message_boxes.h"

#include <cstdarg>
#include <cstdio>

#include "platform/message_texts.h"
#include "sheetcore/application_host.h"
#include "sheetcore/developer_messages.h"

namespace {

MessageAnswer show(MessageBoxKind kind, const char* caption, const char* text) {
  MessageBoxRequest box{kind, caption != nullptr ? caption : "", text != nullptr ? text : "",
                        kind != MessageBoxKind::internal_error};
  return application_host().show_message(box);
}

const char* question_caption() { return Msg("FeatureAppName"); }

}  // namespace

void show_warning(const char* text) { show(MessageBoxKind::warning, Msg("Warning"), text); }

int show_error(const char* text) {
  return static_cast<int>(show(MessageBoxKind::error, "", text));
}

int ask_yes_no(const char* text) {
  return show(MessageBoxKind::yes_no, question_caption(), text) == MessageAnswer::yes ? 1 : 0;
}

int ask_yes_no_ignoring_owner(void*, const char* text) { return ask_yes_no(text); }

int ask_yes_no_cancel(const char* text) {
  switch (show(MessageBoxKind::yes_no_cancel, question_caption(), text)) {
    case MessageAnswer::yes: return 1;
    case MessageAnswer::no: return 0;
    default: return -1;
  }
}

int ask_ok_cancel(const char* text) {
  return show(MessageBoxKind::ok_cancel, question_caption(), text) == MessageAnswer::ok ? 1 : -1;
}

void report_internal_error(const char* text) {
  if (!developer_messages_enabled()) return;
  std::fprintf(stderr, "Internal Error: %s\n", text != nullptr ? text : "");
}

int show_error_message_fmt(void*, const char* key, ...) {
  char text[256];
  va_list args;
  va_start(args, key);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  const int n = std::vsnprintf(text, sizeof text, Msg(key), args);
#pragma GCC diagnostic pop
  va_end(args);
  if (n < 0) text[0] = '\0';
  return show_error(text);
}
