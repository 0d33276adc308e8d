// Local files named by locators, as the record file opens them. The locator keeps the
// Windows text of the place; it becomes a POSIX path only here. Only regular files are
// opened: a FIFO, a device or a socket is refused.
#pragma once

#include <cstdio>
#include <string>

class Locator;

FILE* locator_fopen(const Locator& where);
FILE* open_locator_for_write(const Locator& where, bool binary);
// The POSIX path of a local place ("" for none).
std::string locator_posix_path(const Locator& where);
// 0 missing, 1 ordinary file or remote place, 2 folder, 3 hidden or special (FIFO, device,
// socket).
int locator_file_kind(const Locator& where);
int path_file_kind(const char* path);
// The legacy configuration file; a relative text is tried again beside the program.
class TSRY_FILE* open_config_record_file(const Locator& where);
// The folder part up to and including the last '\' or ':', and the rest.
void split_path_at_last_separator(std::string* folder, std::string& name, const std::string& path);
// Opens a regular file only (mode "rb", "wb" or "w"); null otherwise.
FILE* open_regular_file(const std::string& posix_path, const char* mode);
