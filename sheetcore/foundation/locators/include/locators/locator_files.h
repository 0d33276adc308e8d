// Files named by locators. A locator keeps the Windows text of its place; it becomes a POSIX
// path only here. Only regular files are opened: a FIFO, a device or a socket is refused.
#pragma once

#include <string>

class Locator;
class TSRY_FILE;

// Opens a record file on a place: a local file directly; a remote place is received into
// memory (read), or written to a temporary local copy that goes up when the file closes.
// 1 on success, 0 on failure (the caller releases the half-built file).
int open_record_file(TSRY_FILE& file, int mode, const Locator& where);
// A new record file opened on the text (RF_READ) or the locator (RF_WRITE); null on failure.
TSRY_FILE* open_record_file_for_read(const char* path);
TSRY_FILE* open_record_file_for_write(const Locator& where);
// The place the file was opened on; null when it was not opened on one.
const Locator* record_file_place(const TSRY_FILE& file);
// Where an open file's content goes meanwhile: the place itself, its memory placeholder or a
// temporary local copy; null when the file was not opened on a place.
const Locator* record_file_stand_in(const TSRY_FILE& file);
// Whether that stand-in is a temporary local copy (deleted with the file).
bool record_file_has_temporary_copy(const TSRY_FILE& file);

// The POSIX path of a local place ("" for none).
std::string locator_posix_path(const Locator& where);
// 0 missing, 1 ordinary file or remote place, 2 folder, 3 hidden or special (FIFO, device,
// socket).
int locator_file_kind(const Locator& where);
// The legacy configuration file; a relative text is tried again beside the program.
TSRY_FILE* open_config_record_file(const Locator& where);
