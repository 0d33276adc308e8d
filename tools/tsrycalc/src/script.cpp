#include "script.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "valueops/parse_anyval.h"

namespace tsrycalc {
namespace {

// Requests and values longer than this are refused (the reader holds a whole script in memory).
constexpr size_t MAX_LINE = 16 * 1024 * 1024;

struct Line {
  int number;
  std::string text;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// Physical lines joined where one ends in a backslash; blank lines and comments dropped.
std::vector<Line> logical_lines(std::string_view text) {
  std::vector<Line> out;
  std::string pending;
  int start = 0;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    std::string_view line = trim(raw);
    if (pending.empty()) {
      start = number;
      if (line.empty() || line.front() == ';') continue;
    }
    const bool continued = !line.empty() && line.back() == '\\';
    if (continued) line.remove_suffix(1);
    if (!pending.empty()) pending += ' ';
    pending += line;
    if (pending.size() > MAX_LINE) throw ScriptError(start, "the line is too long");
    if (continued) {
      if (pending.empty()) pending = " ";  // a lone backslash still continues
      continue;
    }
    out.push_back({start, std::string(trim(pending))});
    pending.clear();
  }
  if (!pending.empty()) out.push_back({start, std::string(trim(pending))});
  return out;
}

// One value of the value text form that must fill the rest of the text.
Anyval* read_value(ItsAllocator* gc, const std::string& text, int line, const char* what) {
  if (text.find('\0') != std::string::npos) throw ScriptError(line, "NUL byte in the line");
  std::string buffer = text;
  char* cursor = buffer.data();
  Anyval* v = nullptr;
  try {
    v = parseAnyval(gc, cursor);
  } catch (const std::exception&) {
    v = nullptr;
  } catch (const char*) {
    v = nullptr;
  }
  if (v == nullptr) throw ScriptError(line, std::string("cannot read the ") + what);
  while (*cursor != '\0' && std::isspace(static_cast<unsigned char>(*cursor))) ++cursor;
  if (*cursor != '\0')
    throw ScriptError(line, std::string("text after the ") + what + ": " +
                                std::string(cursor).substr(0, 40));
  return v;
}

// The first word of the text and the rest after it (trimmed).
std::pair<std::string, std::string> split_word(std::string_view text) {
  text = trim(text);
  size_t end = 0;
  while (end < text.size() && !is_blank(text[end])) ++end;
  return {std::string(text.substr(0, end)), std::string(trim(text.substr(end)))};
}

// A request number K of the script: a whole decimal number of an existing, live request.
int request_number(const std::string& word, int line, int count,
                   const std::vector<bool>& removed) {
  if (word.empty() || word.size() > 9 ||
      word.find_first_not_of("0123456789") != std::string::npos)
    throw ScriptError(line, "a request number is expected, not \"" + word.substr(0, 40) + "\"");
  const int k = std::stoi(word);
  if (k < 1 || k > count) throw ScriptError(line, "there is no request " + word);
  if (removed[static_cast<size_t>(k)]) throw ScriptError(line, "request " + word + " was removed");
  return k;
}

// A variable's name: no digit first, no control bytes.
bool is_name(const std::string& s) {
  if (s.empty() || s.size() > 255 || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

Script read_script(ItsAllocator* gc, std::string_view text) {
  Script script;
  int count = 0;
  std::vector<bool> removed{false};
  for (const Line& l : logical_lines(text)) {
    if (l.text.front() != '@') {
      ++count;
      removed.push_back(false);
      script.push_back({StepKind::Request, l.number, count, {}, read_value(gc, l.text, l.number, "request")});
      continue;
    }
    auto [directive, rest] = split_word(std::string_view(l.text).substr(1));
    if (directive == "print") {
      if (!rest.empty()) throw ScriptError(l.number, "@print takes nothing");
      script.push_back({StepKind::Print, l.number, 0, {}, nullptr});
    } else if (directive == "unit") {
      if (count == 0) throw ScriptError(l.number, "@unit needs a request above it");
      if (removed[static_cast<size_t>(count)])
        throw ScriptError(l.number, "request " + std::to_string(count) + " was removed");
      if (rest.empty()) throw ScriptError(l.number, "@unit needs a unit");
      script.push_back({StepKind::Unit, l.number, count, {}, read_value(gc, rest, l.number, "unit")});
    } else if (directive == "update") {
      auto [k, request] = split_word(rest);
      const int target = request_number(k, l.number, count, removed);
      if (request.empty()) throw ScriptError(l.number, "@update needs a request");
      script.push_back(
          {StepKind::Update, l.number, target, {}, read_value(gc, request, l.number, "request")});
    } else if (directive == "remove") {
      auto [k, extra] = split_word(rest);
      if (!extra.empty()) throw ScriptError(l.number, "@remove takes one request number");
      const int target = request_number(k, l.number, count, removed);
      removed[static_cast<size_t>(target)] = true;
      script.push_back({StepKind::Remove, l.number, target, {}, nullptr});
    } else if (directive == "set") {
      auto [name, value] = split_word(rest);
      if (!is_name(name)) throw ScriptError(l.number, "@set needs a variable name");
      if (value.empty()) throw ScriptError(l.number, "@set needs a value");
      script.push_back({StepKind::Set, l.number, 0, name, read_value(gc, value, l.number, "value")});
    } else {
      throw ScriptError(l.number, "unknown directive @" + directive.substr(0, 40));
    }
  }
  return script;
}

}  // namespace tsrycalc
