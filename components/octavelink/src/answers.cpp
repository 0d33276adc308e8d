#include "octavelink/answers.h"

#include <cctype>

namespace octavelink {
namespace {

std::string_view bounded(std::string_view s) { return s.substr(0, MAX_ANSWER_BYTES); }

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The text after the first "ans =" mark, trimmed; the whole answer when there is none.
std::string_view after_ans(std::string_view s) {
  const size_t mark = s.find("ans =");
  return trimmed(mark == std::string_view::npos ? s : s.substr(mark + 5));
}

}  // namespace

std::optional<Version> read_version_answer(std::string_view answer) {
  std::string_view text = after_ans(bounded(answer));
  const size_t eol = text.find_first_of("\r\n");
  if (eol != std::string_view::npos) text = trimmed(text.substr(0, eol));
  text = text.substr(0, 99);
  Version v;
  size_t i = 0;
  while (i < text.size() && i < 9 && std::isdigit(static_cast<unsigned char>(text[i])))
    v.major = v.major * 10 + (text[i++] - '0');
  if (i == 0 || i >= text.size() || text[i] != '.') return std::nullopt;
  v.text = std::string(text);
  return v;
}

std::string read_error_answer(std::string_view answer) {
  return std::string(after_ans(bounded(answer)));
}

bool read_figure_answer(std::string_view answer) {
  const std::string_view t = trimmed(bounded(answer));
  if (t.size() != 3) return false;
  return std::tolower(static_cast<unsigned char>(t[0])) == 'y' &&
         std::tolower(static_cast<unsigned char>(t[1])) == 'e' &&
         std::tolower(static_cast<unsigned char>(t[2])) == 's';
}

std::optional<std::string> quoted_literal(std::string_view text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\0') return std::nullopt;
    out += c;
    if (c == '\'') out += '\'';
  }
  out += '\'';
  return out;
}

}  // namespace octavelink
