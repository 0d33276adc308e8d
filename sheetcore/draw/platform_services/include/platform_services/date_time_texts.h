// Date and time texts of headers and footers: formats built once from the "Intl" settings,
// formatted with a locale object of this thread (never the process's locale), and the print
// job's date and time.
#pragma once

#include <ctime>
#include <string>

// Builds both formats once from the settings; later calls do nothing.
void load_time_formats();
// The strftime formats ("#" marks a field without leading zero).
const char* time_format();
const char* date_format();
// The formats the settings values give.
std::string time_format_from(const std::string& separator, int i_time, int i_tl_zero);
std::string date_format_from(const std::string& short_date);
// Formats a time with a format of the above kind, in the C locale; the "#" flag is honoured.
std::string format_time_text(const char* format, const std::tm& when);

// The print job's date and time, stamped when a job begins (each at most 15 characters).
void stamp_print_time();
void stamp_print_time(const std::tm& when);
const char* print_date_text();
const char* print_time_text();
// The last-write date or time of a file; empty when it is not found.
std::string file_date_text(const std::string& path);
std::string file_time_text(const std::string& path);

// Tests: the formats are built again on next use, the print texts emptied.
void reset_time_formats();
