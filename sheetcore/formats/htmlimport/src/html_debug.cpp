#include "html_debug.h"

#include <cstdarg>
#include <cstdio>

#include "sheetcore/developer_messages.h"

void html_debug(const char* format, ...) {
  if (!developer_messages_enabled()) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}
