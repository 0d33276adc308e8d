// The e-book index builder: section names from the e-book header, then one 4-byte record
// per index line in "out.rfs" and one dictionary line per group of equal keys in "out.dct",
// both in the current folder.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bookindexer {

// Exit statuses.
inline constexpr int kSuccess = 0;
inline constexpr int kFatal = 1;
inline constexpr int kIndexNotOpened = 2;
inline constexpr int kRefused = 3;  // limits exceeded, output files not created

inline constexpr size_t kMaxSections = 1000;
inline constexpr size_t kMaxNameLength = 14;
inline constexpr size_t kMaxTokenLength = 49;
inline constexpr size_t kMaxLineLength = 499;
inline constexpr size_t kMaxNumberField = 11;
inline constexpr size_t kMaxFileField = 99;

// The meaningful part of a header line (read with its line end), or false for a comment.
bool meaningful_line(const std::string& line, std::string& out);

// The section names of a header text; false with `error` set when a limit is exceeded.
bool read_header(std::istream& in, std::vector<std::string>& sections, std::string& error);

// The program: messages go to `out`; answers the exit status. "bookindexer --pages hbk_file
// index_file_name" writes the index text of the book's web pages instead (write_page_index).
int run(int argc, char** argv, std::ostream& out);

// The index text of the book's web pages (".htm", ".html"; read from the book's folder or its
// ".path" folders): one line "word|0|page" a word of each page, equal words together.
int write_page_index(const std::string& book_name, const std::string& index_name, std::ostream& out);

}  // namespace bookindexer
