// Text helpers of the configuration lines.
#pragma once

#include <cstddef>
#include <string>

// Blanks as '^' and back (texts of one word on a configuration line).
std::string encode_blanks(const std::string& text);
std::string decode_blanks(const std::string& text);
// The shortest text that reads back as the same double ("%lf" reads it).
std::string shortest_double(double v);
// Copies at most size - 1 characters and terminates.
void copy_bounded(char* to, size_t size, const char* from);
// Ends a configuration line at its first ';' or control character.
void cut_config_line(char* line);
// Whether a data-file name stays inside the worksheet's folder: relative, no URL, and no
// ".." that climbs above the folder.
bool stays_in_folder(const std::string& file);
