// The status texts of the symbolic commands: the local text of each command's message key,
// looked up once for the process when the first view is built.
#pragma once

#include <string>

// Fills the table when it is empty.
void fill_symbolic_status_table();
// The text of a symbolic command; null for an id without one or before the table is filled.
const std::string* symbolic_status_text(int command_id);
// The message key of a symbolic command's text, or null (needs no filled table).
const char* symbolic_status_key(int command_id);
// Empty again (tests).
void reset_symbolic_status_table();
