#include "rescenter/page_words.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace rc {

namespace {

bool word_byte(unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; }

bool starts_with_nocase(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
  return true;
}

// The end of an element whose content is no text (a script or a style), from `at`.
size_t skip_raw_element(std::string_view html, size_t at, std::string_view name) {
  const std::string closing = "</" + std::string(name);
  for (size_t i = at; i < html.size(); ++i)
    if (html[i] == '<' && starts_with_nocase(html, i, closing)) {
      const size_t end = html.find('>', i);
      return end == std::string_view::npos ? html.size() : end + 1;
    }
  return html.size();
}

// A character reference at `at` (after the '&'): its text and length, or nothing.
std::string reference(std::string_view html, size_t at, size_t& length) {
  const size_t semi = html.find(';', at);
  length = 0;
  if (semi == std::string_view::npos || semi - at > 10) return {};
  const std::string_view name = html.substr(at, semi - at);
  length = semi - at + 1;
  if (!name.empty() && name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const long code = std::strtol(std::string(name.substr(hex ? 2 : 1)).c_str(), nullptr, hex ? 16 : 10);
    if (code > 0 && code < 0x80) return std::string(1, static_cast<char>(code));
    return " ";
  }
  struct Named {
    const char* name;
    const char* text;
  };
  static constexpr Named kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
  for (const Named& n : kNamed)
    if (name == n.name) return n.text;
  return " ";
}

}  // namespace

std::vector<std::string> html_page_words(std::string_view html) {
  std::string text;
  text.reserve(html.size());
  for (size_t i = 0; i < html.size();) {
    const char c = html[i];
    if (c == '<') {
      if (html.compare(i, 4, "<!--") == 0) {
        const size_t end = html.find("-->", i + 4);
        i = end == std::string_view::npos ? html.size() : end + 3;
      } else {
        const size_t end = html.find('>', i);
        const size_t after = end == std::string_view::npos ? html.size() : end + 1;
        if (starts_with_nocase(html, i, "<script")) i = skip_raw_element(html, after, "script");
        else if (starts_with_nocase(html, i, "<style")) i = skip_raw_element(html, after, "style");
        else i = after;
      }
      text += ' ';
      continue;
    }
    if (c == '&') {
      size_t length = 0;
      const std::string read = reference(html, i + 1, length);
      if (length > 0) {
        text += read;
        i += length + 1;
        continue;
      }
    }
    text += c;
    ++i;
  }
  std::vector<std::string> words;
  for (size_t i = 0; i < text.size();) {
    if (!word_byte(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    bool letters = false;
    while (end < text.size() && word_byte(static_cast<unsigned char>(text[end]))) {
      letters = letters || std::isdigit(static_cast<unsigned char>(text[end])) == 0;
      ++end;
    }
    std::string word(text, i, end - i);
    for (char& ch : word) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (word.size() >= 3 && letters) words.push_back(std::move(word));
    i = end;
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  return words;
}

std::vector<std::string> page_index_lines(const std::vector<std::string>& words, int region, const std::string& page) {
  std::vector<std::string> lines;
  lines.reserve(words.size());
  for (const std::string& w : words) lines.push_back(w + "|" + std::to_string(region) + "|" + page);
  return lines;
}

}  // namespace rc
