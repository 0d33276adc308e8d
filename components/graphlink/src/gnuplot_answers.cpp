#include "graphlink/gnuplot_answers.h"

#include <cctype>
#include <string>
#include <vector>

namespace graphlink {
namespace {

std::vector<std::string_view> answer_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The program's own lines: an error or warning names its line ("line 7: ..."), echoes the
// command ("gnuplot> ...") with a caret under it, or says "warning:" on its own.
bool is_message_line(std::string_view line) {
  if (line.empty()) return false;
  if (line.front() == '^') return true;
  if (starts_with_nocase(line, "gnuplot>") || starts_with_nocase(line, "warning") ||
      starts_with_nocase(line, "no output will be generated"))
    return true;
  if (starts_with_nocase(line, "line ")) {
    size_t i = 5;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) ++i;
    return i > 5 && i < line.size() && line[i] == ':';
  }
  return false;
}

}  // namespace

std::string answer_line(std::string_view answer) {
  const auto lines = answer_lines(answer);
  for (auto it = lines.rbegin(); it != lines.rend(); ++it)
    if (!it->empty() && !is_message_line(*it)) return std::string(it->substr(0, 79));
  return {};
}

int32_t read_count(std::string_view answer) {
  const std::string line = answer_line(answer);
  if (line.empty() || line.size() > 9) return 0;
  int32_t n = 0;
  for (char c : line) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::optional<std::string> read_sheet_name(std::string_view answer) {
  const std::string line = answer_line(answer);
  if (line.size() < 6 || line.compare(0, 5, "_TSRY") != 0) return std::nullopt;
  for (size_t i = 5; i < line.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
  return line;
}

bool magic_listed(std::string_view answer, int32_t magic) {
  if (magic == 0) return false;
  return answer.find("[" + std::to_string(magic) + "]") != std::string_view::npos;
}

std::string messages_of(std::string_view answer, size_t limit) {
  std::string out;
  for (std::string_view line : answer_lines(answer)) {
    if (line.empty() || line.front() == '^' || starts_with_nocase(line, "gnuplot>")) continue;
    if (!is_message_line(line)) continue;
    if (out.size() + line.size() + 1 > limit) break;
    out.append(line);
    out.push_back('\n');
  }
  return out;
}

}  // namespace graphlink
