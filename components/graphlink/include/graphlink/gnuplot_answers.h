// Readers of what the graphing program writes back: the answers of the link's requests and the
// messages among them. Every reader takes any bytes and bounds what it keeps.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace graphlink {

// The last line of an answer that is not one of the program's messages, at most 79 characters
// kept; empty when there is none.
std::string answer_line(std::string_view answer);
// A count answered as a decimal number; 0 for anything else.
int32_t read_count(std::string_view answer);
// A sheet name answered: "_TSRY" and digits, at most 79 characters.
std::optional<std::string> read_sheet_name(std::string_view answer);
// Whether the list of magic numbers, each written "[" number "]", names `magic` (false for 0).
bool magic_listed(std::string_view answer, int32_t magic);
// The program's messages (errors and warnings) in an answer, each line trimmed and ended with a
// line feed, at most `limit` bytes kept; empty when the answer holds none.
std::string messages_of(std::string_view answer, size_t limit = 4096);

}  // namespace graphlink
