// Text operations on folder paths: making a folder relative to another and back, network
// volumes, separator classes. Both '/' and '\' are separators; letters compare without regard
// to ASCII case. Nothing here touches the file system.
#pragma once

#include <string>
#include <string_view>

bool is_path_separator(char c);
// Empty, one character, or no ':' as second character, unless it starts with a separator.
bool is_relative_folder(std::string_view text);
// Index of the first separator, -1 when there is none.
int first_separator_index(std::string_view text);
// The first '\' or '/' of the text; '/' when it has none.
char separator_style(std::string_view text);
// "\\server\share\rest": 1 with the parts; rest is left alone when nothing follows the share's
// separator. 0 otherwise (outputs then partly set).
int split_unc_path(std::string_view text, std::string& server, std::string& share,
                   std::string& rest);
// Longer than two characters, starts with "..", third character a separator.
bool starts_with_parent(std::string_view text);
bool same_path_char(char a, char b);
// Index of the last separator inside the longest common start, -1 when it holds none.
int common_folder_end(std::string_view a, std::string_view b);
// Removes every "folder\..\" pair in place; 0 when a ".." would climb above the start.
int collapse_parent_folders(std::string& text);
// The relative folder made absolute against the base folder (a URL base combines as a URL).
int make_absolute_path(std::string_view relative, std::string_view base, std::string& result);
// The target folder relative to the base folder; 0 when they share no leading folder.
int make_relative_path(std::string_view base, std::string_view target, std::string& result);
