#include "sheetcore/developer_messages.h"

namespace {
int g_developer_messages = 0;
}  // namespace

int developer_messages() { return g_developer_messages; }

int set_developer_messages(int value) {
  const int previous = g_developer_messages;
  g_developer_messages = value;
  return previous;
}
