// The message-text library: the user-visible text of each message key the system reports.
#pragma once

// Whether the library holds the key (case-sensitive).
bool InTable(const char* key);

// The text of the key; a key the library does not hold is its own text. The text belongs
// to the library and stays valid for the life of the process.
const char* Msg(const char* key);

// The message of that position in key order (from 0): false past the last one.
bool MessageAt(unsigned long index, const char** key, const char** text);
