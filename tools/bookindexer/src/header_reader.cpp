// The e-book header: meaningful lines, the version line, and one section name per section line.
#include <cstdio>
#include <cstring>
#include <istream>

#include "bookindexer/book_indexer.h"
#include "line_reader.h"

namespace bookindexer {
namespace {

bool is_flag(const std::string& word) {
  return word == "skip" || word == "skip_autosave" || word == "autosave_skip" ||
         word == "autosave";
}

bool scans_word(const std::string& line, const char* format) {
  char word[kMaxLineLength + 1];
  return std::sscanf(line.c_str(), format, word) == 1;
}

// The name a section line registers; false with `error` when a token is too long.
bool section_name(std::string line, std::string& name, std::string& error) {
  if (const auto colon = line.find(':'); colon != std::string::npos) line.resize(colon);
  std::vector<std::string> tokens;
  size_t i = 0;
  while (tokens.size() < 3) {
    i = line.find_first_not_of(" \t\r\n", i);
    if (i == std::string::npos) break;
    const size_t end = std::min(line.find_first_of(" \t\r\n", i), line.size());
    tokens.push_back(line.substr(i, end - i));
    if (tokens.back().size() > kMaxTokenLength) {
      error = "section token too long: " + tokens.back();
      return false;
    }
    i = end;
  }
  if (tokens.empty())
    name.clear();
  else if (tokens.size() == 1)
    name = tokens[0];
  else if (tokens.size() == 2)
    name = is_flag(tokens[1]) ? tokens[0] : tokens[1];
  else
    name = tokens[1];
  return true;
}

}  // namespace

bool meaningful_line(const std::string& text, std::string& out) {
  std::string line = text;
  bool content = false;
  size_t i = 0;
  for (; i < 60; ++i) {
    if (i >= line.size()) {
      out = line;
      return content;
    }
    const char c = line[i];
    if (c == ' ' || c == '\t') continue;
    if (c == ';') {
      if (i > 0 && line[i - 1] == '\\') {
        line.erase(i - 1, 1);
        --i;  // the semicolon now stands at i; the scan goes on after it
        continue;
      }
      line.resize(i);
      out = line;
      return content;
    }
    content = true;
  }
  line.resize(std::min<size_t>(line.size(), 59));
  out = line;
  return content;
}

bool read_header(std::istream& in, std::vector<std::string>& sections, std::string& error) {
  std::string raw, line;
  bool first = true;
  while (read_line(in, raw)) {
    if (raw.size() > kMaxLineLength) {
      error = "header line longer than 499 characters";
      return false;
    }
    if (!meaningful_line(raw, line)) continue;
    if (first) {
      first = false;
      float version = 0;
      if (std::sscanf(line.c_str(), " .version %f", &version) != 1 || !(version >= 3)) return true;
      continue;
    }
    if (scans_word(line, " .path %499s") || scans_word(line, " .title %499s") ||
        line.find(".license_info") != std::string::npos)
      continue;
    std::string name;
    if (!section_name(line, name, error)) return false;
    if (name.size() > kMaxNameLength) {
      error = "section name longer than 14 characters: " + name;
      return false;
    }
    if (sections.size() >= kMaxSections) {
      error = "more than 1000 sections";
      return false;
    }
    sections.push_back(name);
  }
  return true;
}

}  // namespace bookindexer
