// The file dialogs' folder: a value of its own. The process's current directory is never
// changed (the engine and the symbolic kernel work on other threads with their own folders);
// paths are composed against this folder.
#pragma once

#include <string>

// The dialog folder (the process's directory until one is chosen).
std::string current_folder();
// 1 for a null path and for one that names no existing folder, 0 for an empty path or
// success. One trailing separator is removed unless it is the root's.
int change_folder(const char* path);
// The absolute path of a path relative to the dialog folder; the folder stays as it was.
std::string full_path_of(const std::string& path);
// A path with a folder part: that folder becomes the dialog folder and the path its name.
void enter_file_folder(std::string& path);
// Tests: back to the process's directory.
void reset_dialog_folder();
