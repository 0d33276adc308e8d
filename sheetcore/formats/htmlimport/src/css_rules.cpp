#include "htmlimport/css_rules.h"

#include <cctype>

namespace {

bool is_space(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Follows the quoted strings of a text: what stands inside quotes, and the quotes, is no markup.
class CssQuotes {
 public:
  // Whether text[i] is markup; inside quotes, a backslash takes `i` over the character it escapes.
  bool markup(std::string_view text, size_t& i) {
    const char c = text[i];
    if (quote_ != 0) {
      if (c == '\\') ++i;
      else if (c == quote_) quote_ = 0;
      return false;
    }
    if (c == '"' || c == '\'') {
      quote_ = c;
      return false;
    }
    return true;
  }

 private:
  char quote_ = 0;
};

// Comments removed; quoted strings kept as they are.
std::string strip_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  CssQuotes quotes;
  for (size_t i = 0; i < text.size(); ++i) {
    const size_t from = i;
    if (!quotes.markup(text, i)) {
      out += text.substr(from, i + 1 - from);
    } else if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 1;
      out += ' ';
    } else {
      out += text[i];
    }
  }
  return out;
}

// Words of element names upper-case; classes, ids and attribute parts as written.
std::string normalise_selector(std::string_view selector) {
  std::string out;
  bool in_name = false;
  char last = ' ';
  int brackets = 0;
  for (char c : selector) {
    if (is_space(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
      in_name = false;
      last = ' ';
      continue;
    }
    if (c == '[') ++brackets;
    if (c == ']' && brackets > 0) --brackets;
    const bool word = std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    if (word && !in_name) in_name = brackets == 0 && (last == ' ' || last == '>' || last == '+' || last == '~');
    if (!word) in_name = false;
    out += in_name ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    last = c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The index after the block that starts at `open` ('{'), nested blocks included.
size_t block_end(std::string_view text, size_t open) {
  int depth = 0;
  CssQuotes quotes;
  for (size_t i = open; i < text.size(); ++i) {
    if (!quotes.markup(text, i)) continue;
    if (text[i] == '{') ++depth;
    else if (text[i] == '}' && --depth == 0) return i + 1;
  }
  return text.size();
}

}  // namespace

const std::string* CssRule::get(std::string_view property) const {
  const std::string* found = nullptr;
  for (const auto& [name, value] : declarations)
    if (name == property) found = &value;
  return found;
}

std::vector<std::pair<std::string, std::string>> read_css_declarations(std::string_view text) {
  std::vector<std::pair<std::string, std::string>> out;
  const std::string clean = strip_comments(text);
  std::string_view rest(clean);
  while (!rest.empty()) {
    size_t end = 0;
    CssQuotes quotes;
    for (; end < rest.size(); ++end)
      if (quotes.markup(rest, end) && rest[end] == ';') break;
    end = std::min(end, rest.size());
    const std::string_view piece = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view name = trim(piece.substr(0, colon));
    std::string_view value = trim(piece.substr(colon + 1));
    if (name.empty()) continue;
    // "!important" changes nothing the import reads.
    const size_t bang = value.rfind('!');
    if (bang != std::string_view::npos && lower(trim(value.substr(bang + 1))) == "important")
      value = trim(value.substr(0, bang));
    out.emplace_back(lower(name), std::string(value));
  }
  return out;
}

std::vector<CssRule> read_css_rules(std::string_view text, size_t max_rules) {
  std::vector<CssRule> rules;
  const std::string clean = strip_comments(text);
  std::string_view all = trim(clean);
  // The HTML comment that hides a sheet from old browsers closes after it.
  if (all.size() >= 3 && all.substr(all.size() - 3) == "-->") all.remove_suffix(3);
  size_t pos = 0;
  while (pos < all.size() && rules.size() < max_rules) {
    const size_t open = all.find_first_of("{;", pos);
    if (open == std::string_view::npos) break;
    std::string_view prelude = trim(all.substr(pos, open - pos));
    // HTML comment markers around a style sheet are no part of it.
    for (std::string_view marker : {"<!--", "-->"}) {
      while (prelude.substr(0, marker.size()) == marker) prelude = trim(prelude.substr(marker.size()));
    }
    if (all[open] == ';') {  // an at-rule without a block ("@import ...;")
      pos = open + 1;
      continue;
    }
    const size_t end = block_end(all, open);
    if (!prelude.empty() && prelude.front() == '@') {
      pos = end;
      continue;
    }
    const bool closed = end > open + 1 && all[end - 1] == '}';
    const std::string_view body = all.substr(open + 1, end - open - 1 - (closed ? 1 : 0));
    auto declarations = read_css_declarations(body);
    size_t start = 0;
    while (start <= prelude.size() && rules.size() < max_rules) {
      size_t comma = prelude.find(',', start);
      if (comma == std::string_view::npos) comma = prelude.size();
      const std::string selector = normalise_selector(trim(prelude.substr(start, comma - start)));
      if (!selector.empty()) rules.push_back(CssRule{selector, declarations});
      start = comma + 1;
    }
    pos = end;
  }
  return rules;
}
