// The texts that name each symbolic menu command in the comment placed before its answer:
// a process-wide table from command id to the local text of its message key, filled once on
// first use.
#pragma once

// The text of the command, or null when the table holds none.
const char* symbolic_status_text(int command);
// The message key of the command, or null.
const char* symbolic_status_key(int command);
// Empties the table; the next look-up fills it again (tests).
void reset_symbolic_status_table();
