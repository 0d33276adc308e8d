// Local files as the record file opens them: only regular files are opened, a FIFO, a device
// or a socket is refused.
#pragma once

#include <cstdio>
#include <string>

// 0 missing, 1 ordinary file, 2 folder, 3 hidden or special (FIFO, device, socket); the path
// is Windows text.
int path_file_kind(const char* path);
// The folder part up to and including the last '\' or ':', and the rest.
void split_path_at_last_separator(std::string* folder, std::string& name, const std::string& path);
// Opens a regular file only (mode "rb", "wb" or "w"); null otherwise.
FILE* open_regular_file(const std::string& posix_path, const char* mode);
