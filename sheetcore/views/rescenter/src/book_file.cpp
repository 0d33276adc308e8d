#include "rescenter/book_file.h"

#include <cstdio>
#include <cstdlib>

namespace rc {

namespace {
bool is_book_space(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (is_book_space(s[b]) || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (is_book_space(s[e - 1]) || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return s.substr(b, e - b);
}

bool version_line(const std::string& line, double& version) {
  size_t i = 0;
  while (i < line.size() && (is_book_space(line[i]) || line[i] == '\r' || line[i] == '\n')) ++i;
  if (line.compare(i, 8, ".version") != 0) return false;
  const std::string rest = line.substr(i + 8);
  char* end = nullptr;
  const double v = std::strtod(rest.c_str(), &end);
  if (end == rest.c_str()) return false;
  version = v;
  return true;
}
}  // namespace

bool IsSkipKeyword(const std::string& w) { return w == "skip" || w == "skip_autosave" || w == "autosave_skip"; }
bool IsAutosaveKeyword(const std::string& w) {
  return w == "autosave" || w == "skip_autosave" || w == "autosave_skip";
}

std::vector<std::string> ReadBookLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  auto finish = [&]() {
    while (!line.empty() && is_book_space(line.back())) line.pop_back();
    size_t i = 0;
    while (i < line.size() && is_book_space(line[i])) ++i;
    if (i < line.size() && line[i] != ';') lines.push_back(line);
    line.clear();
  };
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < bytes.size()) ++i;  // the character after a carriage return goes with it
      finish();
      continue;
    }
    line.push_back(c == '\0' ? ' ' : c);
    if (line.size() == kBookLineLimit) finish();
  }
  if (!line.empty()) finish();
  return lines;
}

BookPageLine ParsePageLine(const std::string& line) {
  BookPageLine page;
  std::string head = line;
  if (const size_t colon = line.find(':'); colon != std::string::npos) {
    head = line.substr(0, colon);
    page.has_title = true;
    page.title = line.substr(colon + 1, kBookWordLimit);
  }
  std::vector<std::string> words;
  size_t i = 0;
  while (words.size() < 3) {
    while (i < head.size() && (head[i] == ' ' || head[i] == '\t')) ++i;
    if (i >= head.size()) break;
    size_t e = i;
    while (e < head.size() && head[e] != ' ' && head[e] != '\t') ++e;
    words.push_back(head.substr(i, std::min(e - i, kBookWordLimit)));
    i = e;
  }
  if (words.empty()) return page;
  page.name = words[0];
  if (words.size() == 2) {
    if (IsSkipKeyword(words[1]) || IsAutosaveKeyword(words[1])) {
      page.skip = IsSkipKeyword(words[1]);
      page.autosave = IsAutosaveKeyword(words[1]);
    } else {
      page.file = words[1];
    }
  } else if (words.size() == 3) {
    page.file = words[1];
    page.skip = IsSkipKeyword(words[2]);
    page.autosave = IsAutosaveKeyword(words[2]);
  }
  return page;
}

BookReadStatus ReadBookText(std::string_view bytes, BookFile& book) {
  if (bytes.size() > kMaxBookFileBytes) return BookReadStatus::too_large;
  const std::vector<std::string> lines = ReadBookLines(bytes);
  BookFile read;
  if (lines.empty() || !version_line(lines[0], read.version) || !(read.version >= 3.0))
    return BookReadStatus::bad_version;
  for (size_t n = 1; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    if (line.find(".pal") != std::string::npos) continue;
    if (const size_t at = line.find(".path"); at != std::string::npos) {
      read.path_values.push_back(trimmed(line.substr(at + 5)));
      continue;
    }
    if (const size_t at = line.find(".title"); at != std::string::npos) {
      read.has_title = true;
      read.title = line.substr(at + 6);
      continue;
    }
    BookPageLine page = ParsePageLine(line);
    if (page.name.empty()) continue;
    if (read.pages.size() >= kMaxBookPages) return BookReadStatus::too_many_pages;
    read.pages.push_back(std::move(page));
  }
  book = std::move(read);
  return BookReadStatus::ok;
}

std::string BookPathFolder(const std::string& value, const std::string& base) {
  const bool drive = value.size() >= 2 && value[1] == ':';
  if (value == "\\" || drive || (!value.empty() && value[0] == '/')) return value + "/";
  if (value.compare(0, 4, "http") == 0) return value + "/";
  return base + value + "/";
}

}  // namespace rc
