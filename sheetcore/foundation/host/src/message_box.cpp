#include "sheetcore/message_box.h"

#include <cstdio>

MessageAnswer headless_answer(MessageBoxKind kind) {
  switch (kind) {
    case MessageBoxKind::yes_no: return MessageAnswer::no;
    case MessageBoxKind::yes_no_cancel:
    case MessageBoxKind::ok_cancel: return MessageAnswer::cancel;
    default: return MessageAnswer::ok;
  }
}

MessageAnswer show_headless(const MessageBoxRequest& box) {
  if (box.kind == MessageBoxKind::warning || box.kind == MessageBoxKind::error)
    std::fprintf(stderr, "%s: %s\n", box.caption.empty() ? "Error" : box.caption.c_str(),
                 box.text.c_str());
  return headless_answer(box.kind);
}
