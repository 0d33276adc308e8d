// Reading what the script program prints in answer to the link's queries: at most
// MAX_ANSWER_BYTES of an answer are read, the rest ignored.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace octavelink {

inline constexpr size_t MAX_ANSWER_BYTES = 1024;

// "ans = 7.3.0" -> the version text "7.3.0" (at most 99 characters) and its major number;
// nullopt when the answer holds no version.
struct Version {
  std::string text;
  int major = 0;
};
std::optional<Version> read_version_answer(std::string_view answer);

// The answer to "lasterr": the error text after "ans =", trimmed; empty when there was no
// error.
std::string read_error_answer(std::string_view answer);

// The answer of the figure item: true for "yes" in any letter case.
bool read_figure_answer(std::string_view answer);

// `text` as a single-quoted literal of the script language (quotes doubled); nullopt when it
// holds a character that cannot stand in one (line breaks, NUL).
std::optional<std::string> quoted_literal(std::string_view text);

}  // namespace octavelink
