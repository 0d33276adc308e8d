// The e-book file (".hbk"): a version line, ".pal", ".path" and ".title" lines and one page
// line per page (name, optional file and mark words, optional ":" title). Read from bytes;
// every line and word is bounded, and a file that is too large or names more pages than a
// book can hold is refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rc {

inline constexpr size_t kBookLineLimit = 256;    // characters a line is read with
inline constexpr size_t kBookWordLimit = 63;     // characters of a page word or title
inline constexpr size_t kMaxBookFileBytes = 8u << 20;
inline constexpr size_t kMaxBookPages = 2000;    // two names a page in a pool of 4092

struct BookPageLine {
  std::string name;
  std::string file;  // empty: the name is the file
  bool skip = false;
  bool autosave = false;
  bool has_title = false;
  std::string title;
};

struct BookFile {
  double version = 0;
  bool has_title = false;
  std::string title;
  std::vector<std::string> path_values;  // ".path" values, trimmed
  std::vector<BookPageLine> pages;
};

enum class BookReadStatus { ok, bad_version, too_large, too_many_pages };

bool IsSkipKeyword(const std::string& word);
bool IsAutosaveKeyword(const std::string& word);

// The meaningful lines of the text: trailing white space removed, comments and blank lines
// skipped, a line longer than the limit continued as the next line.
std::vector<std::string> ReadBookLines(std::string_view bytes);
// The page-line rules: the words before the first ":" (three at most) and the title after it.
BookPageLine ParsePageLine(const std::string& line);
BookReadStatus ReadBookText(std::string_view bytes, BookFile& book);
// The search folder of a ".path" value, ending with "/"; `base` is the folder that holds the
// book file (with its separator). Absolute paths, drive paths and "http..." stand as given.
std::string BookPathFolder(const std::string& value, const std::string& base);

}  // namespace rc
