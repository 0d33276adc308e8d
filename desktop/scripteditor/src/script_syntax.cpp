#include "desktop/script_syntax.h"

#include <algorithm>
#include <cctype>

namespace desk {

namespace {
bool script_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
char script_lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool script_digit_of(char c, int base) {
  if (base == 8) return c >= '0' && c <= '7';
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
}  // namespace

ScriptTokenStyle script_token_style(ScriptTokenKind kind) {
  switch (kind) {
    case ScriptTokenKind::Comment: return {0x008000, false};
    case ScriptTokenKind::Number: return {0x800080, false};
    case ScriptTokenKind::String: return {0x800080, false};
    case ScriptTokenKind::Keyword: return {0x0000FF, false};
    case ScriptTokenKind::Constant: return {0x000000, true};
  }
  return {0, false};
}

ScriptSyntax::ScriptSyntax() = default;

void ScriptSyntax::apply(const ScriptKeyChars& keys) {
  setCaseSensitive(keys.case_sensitive);
  fix_case_ = keys.fix_case;
  quotes_ = keys.quotes;
  comment1_ = keys.comment1;
  comment2_ = keys.comment2;
  clearKeywords();
  clearConstants();
  setKeywords(keys.keywords);
  setConstants(keys.constants);
}

std::string ScriptSyntax::searched(const std::string& list) const {
  if (case_sensitive_) return list;
  std::string out = list;
  for (char& c : out) c = script_lower(c);
  return out;
}

void ScriptSyntax::setCaseSensitive(bool on) {
  case_sensitive_ = on;
  keywords_key_ = searched(keywords_);
  constants_key_ = searched(constants_);
}

void ScriptSyntax::setKeywords(std::string_view text) {
  keywords_ += text;
  keywords_key_ = searched(keywords_);
}
void ScriptSyntax::setConstants(std::string_view text) {
  constants_ += text;
  constants_key_ = searched(constants_);
}
void ScriptSyntax::clearKeywords() { keywords_.clear(), keywords_key_.clear(); }
void ScriptSyntax::clearConstants() { constants_.clear(), constants_key_.clear(); }

size_t ScriptSyntax::find_in(const std::string& key, std::string_view word) const {
  std::string needle = " ";
  for (char c : word) needle += case_sensitive_ ? c : script_lower(c);
  needle += ' ';
  const size_t at = key.find(needle);
  return at == std::string::npos ? at : at + 1;
}

std::pair<size_t, size_t> ScriptSyntax::line_range(std::string_view text, size_t from, size_t to) {
  from = std::min(from, text.size());
  to = std::min(std::max(to, from), text.size());
  const size_t before = text.substr(0, from).find_last_of("\r\n");
  const size_t end = text.find_first_of("\r\n", to);
  return {before == std::string_view::npos ? 0 : before + 1, end == std::string_view::npos ? text.size() : end};
}

ScriptScan ScriptSyntax::scan(std::string_view text, size_t from, size_t to) const {
  ScriptScan out;
  to = std::min(to, text.size());
  size_t i = from;
  auto is_line_end = [&](size_t k) { return text[k] == '\r' || text[k] == '\n'; };
  while (i < to) {
    const char c = text[i];
    const size_t start = i;
    if (c == comment1_ && c != 0 && (comment2_ == 0 || (i + 1 < to && text[i + 1] == comment2_))) {
      while (i < to && !is_line_end(i)) ++i;
      out.tokens.push_back({start, i - start, ScriptTokenKind::Comment});
    } else if (quotes_.find(c) != std::string::npos && c != 0) {
      ++i;
      while (i < to && text[i] != c && !is_line_end(i)) ++i;
      if (i < to && text[i] == c) ++i;
      out.tokens.push_back({start, i - start, ScriptTokenKind::String});
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      while (i < to && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      if (i < to && text[i] == '.') {
        ++i;
        while (i < to && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
      }
      if (i + 1 < to && (text[i] == 'e' || text[i] == 'E')) {
        size_t k = i + 1;
        if (k < to && (text[k] == '+' || text[k] == '-')) ++k;
        if (k < to && std::isdigit(static_cast<unsigned char>(text[k]))) {
          i = k;
          while (i < to && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        }
      }
      out.tokens.push_back({start, i - start, ScriptTokenKind::Number});
    } else if (c == '&' && i + 2 < to && std::string_view("HhOo").find(text[i + 1]) != std::string_view::npos &&
               std::isdigit(static_cast<unsigned char>(text[i + 2])) &&
               script_digit_of(text[i + 2], text[i + 1] == 'H' || text[i + 1] == 'h' ? 16 : 8)) {
      const int base = (text[i + 1] == 'H' || text[i + 1] == 'h') ? 16 : 8;
      i += 2;
      while (i < to && script_digit_of(text[i], base)) ++i;
      out.tokens.push_back({start, i - start, ScriptTokenKind::Number});
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      while (i < to && script_word_char(text[i])) ++i;
      const std::string_view word = text.substr(start, i - start);
      size_t at = find_in(keywords_key_, word);
      const std::string* list = &keywords_;
      ScriptTokenKind kind = ScriptTokenKind::Keyword;
      if (at == std::string::npos) {
        at = find_in(constants_key_, word);
        list = &constants_;
        kind = ScriptTokenKind::Constant;
      }
      if (at == std::string::npos) continue;
      if (!comment_word_.empty() && kind == ScriptTokenKind::Keyword &&
          find_in(" " + searched(comment_word_) + " ", word) != std::string::npos) {
        while (i < to && !is_line_end(i)) ++i;
        out.tokens.push_back({start, i - start, ScriptTokenKind::Comment});
        continue;
      }
      out.tokens.push_back({start, word.size(), kind});
      if (!case_sensitive_ && fix_case_) {
        const std::string listed = list->substr(at, word.size());
        if (listed != word) out.fixes.push_back({start, listed});
      }
    } else {
      ++i;
    }
  }
  return out;
}

}  // namespace desk
