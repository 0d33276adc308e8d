// The developer-messages switch: a process-wide int, 0 at load. While it is nonzero, internal
// errors and failed assertions are reported on standard error.
#pragma once

int developer_messages();
// Answers the previous value; tests set it back (0) when done.
int set_developer_messages(int value);
inline bool developer_messages_enabled() { return developer_messages() != 0; }
