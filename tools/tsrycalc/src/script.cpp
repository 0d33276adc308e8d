#include "script.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "exact_form.h"
#include "options.h"
#include "request_text_check.h"
#include "script_names.h"
#include "valuehelpers/value_kinds.h"
#include "valueops/parse_anyval.h"

namespace tsrycalc {
namespace {

// Requests and values longer than this are refused (the reader holds a whole script in memory).
constexpr size_t MAX_LINE = 16 * 1024 * 1024;

// A logical line and where its parts stand in the physical lines.
struct Segment {
  size_t offset;  // in the logical line's text
  int line;       // physical line number
  int column;     // its column there
};
struct Line {
  int number;
  std::string text;
  std::vector<Segment> segments;

  // The physical line and column of an offset into the text.
  std::pair<int, int> place(size_t offset) const {
    Segment at{0, number, 1};
    for (const Segment& s : segments)
      if (s.offset <= offset) at = s;
    return {at.line, at.column + static_cast<int>(offset - at.offset)};
  }
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The line without a comment: from a ";" outside a string to the end.
std::string_view without_comment(std::string_view line) {
  bool in_string = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (in_string && c == '\\') {
      ++i;
    } else if (c == '"') {
      in_string = !in_string;
    } else if (c == ';' && !in_string) {
      return line.substr(0, i);
    }
  }
  return line;
}

// Physical lines joined where one ends in a backslash; blank lines and comments dropped.
std::vector<Line> logical_lines(std::string_view text) {
  std::vector<Line> out;
  Line pending{0, {}, {}};
  bool continuing = false;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    std::string_view line = trim(without_comment(raw));
    if (!continuing) {
      pending = {number, {}, {}};
      if (line.empty()) continue;
    }
    continuing = !line.empty() && line.back() == '\\';
    if (continuing) line.remove_suffix(1);
    if (!pending.text.empty()) pending.text += ' ';
    const int column = 1 + static_cast<int>(line.empty() ? 0 : line.data() - raw.data());
    pending.segments.push_back({pending.text.size(), number, column});
    pending.text += line;
    if (pending.text.size() > MAX_LINE) throw ScriptError(pending.number, "the line is too long");
    if (continuing) continue;
    std::string whole(trim(pending.text));
    if (!whole.empty()) out.push_back({pending.number, std::move(whole), std::move(pending.segments)});
    pending = {0, {}, {}};
  }
  if (continuing) {
    const std::string whole(trim(pending.text));
    if (!whole.empty()) out.push_back({pending.number, whole, pending.segments});
  }
  return out;
}

// Up to 30 characters of the text from the offset, for a message.
std::string near(std::string_view text, size_t offset) {
  std::string_view part = text.substr(std::min(offset, text.size()), 30);
  return "\"" + std::string(part) + (offset + 30 < text.size() ? "...\"" : "\"");
}

// One value of the script's form that must fill the text from `offset` to the end of the line.
Anyval* read_value(ItsAllocator* gc, const Line& line, size_t offset, const char* what, ValueForm form) {
  const std::string_view text = std::string_view(line.text).substr(offset);
  if (text.find('\0') != std::string_view::npos) throw ScriptError(line.number, "NUL byte in the line");
  const auto refuse = [&](const TextProblem& p, const std::string& message) {
    const auto [physical, column] = line.place(offset + p.offset);
    throw ScriptError(physical, column, message + ", near " + near(text, p.offset));
  };
  if (form == ValueForm::exact) {
    ExactProblem problem;
    Anyval* v = read_exact_text(gc, text, problem);
    if (v == nullptr && !problem.message.empty())
      refuse({problem.offset, {}}, std::string("cannot read the ") + what + ": " + problem.message);
    return v;
  }
  const TextProblem joined = joined_number(text);
  if (!joined.message.empty()) refuse(joined, joined.message);
  std::string coded;
  NameProblem name_problem;
  if (!encode_names(text, coded, name_problem))
    refuse({name_problem.offset, {}}, name_problem.message);
  const bool coded_names = holds_coded_names(coded);
  char* cursor = coded.data();
  Anyval* v = nullptr;
  try {
    v = parseAnyval(gc, cursor);
  } catch (const std::exception&) {
    v = nullptr;
  } catch (const char*) {
    v = nullptr;
  }
  if (v == nullptr) {
    const TextProblem p = unreadable_part(text);
    const std::string message = std::string("cannot read the ") + what;
    refuse(p, p.message.empty() ? message : message + ": " + p.message);
  }
  while (*cursor != '\0' && std::isspace(static_cast<unsigned char>(*cursor))) ++cursor;
  if (*cursor != '\0')
    throw ScriptError(line.number, std::string("text after the ") + what + ": " +
                                       std::string(cursor).substr(0, 40));
  return coded_names ? decode_names(gc, v) : v;
}

// One name object for all the script's identifiers of the same name (the reader makes one for
// each identifier): the requests the engine keeps then hold each name once.
class SharedNames {
 public:
  void share(Anyval* v) {
    if (v == nullptr || is_pseudo_pointer(v)) return;
    if (is_kind(v, Id)) {
      sIdentifier* id = as<sIdentifier>(v);
      if (id->_name != nullptr && id->_name->data.val != nullptr) id->_name = shared(id->_name);
    } else if (is_kind(v, List)) {
      for (sCons* c = as<sList>(v)->_list; c != nullptr; c = c->_tl) share(static_cast<Anyval*>(c->_hd));
    } else if (is_kind(v, APair)) {
      share(static_cast<Anyval*>(as<sPair>(v)->_first));
      share(static_cast<Anyval*>(as<sPair>(v)->_second));
    }
  }

 private:
  // The first name object met with the name's text (an open-addressing set, at most half full,
  // with each name's hash beside it: a slot of another name is passed without reading its text).
  sString* shared(sString* name) {
    if (2 * (count_ + 1) > slots_.size()) grow();
    const std::string_view text(name->data.val);
    const size_t hash = std::hash<std::string_view>{}(text);
    for (size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == nullptr) {
        ++count_;
        hashes_[i] = hash;
        return slots_[i] = name;
      }
      if (hashes_[i] == hash && text == slots_[i]->data.val) return slots_[i];
    }
  }
  void grow() {
    const size_t size = std::max<size_t>(64, 2 * slots_.size());
    ts::gc_vector<sString*> old(size, nullptr);
    std::vector<size_t> old_hashes(size, 0);
    old.swap(slots_);
    old_hashes.swap(hashes_);
    for (size_t k = 0; k < old.size(); ++k) {
      if (old[k] == nullptr) continue;
      size_t i = old_hashes[k] & (size - 1);
      while (slots_[i] != nullptr) i = (i + 1) & (size - 1);
      slots_[i] = old[k];
      hashes_[i] = old_hashes[k];
    }
  }

  ts::gc_vector<sString*> slots_;
  std::vector<size_t> hashes_;
  size_t count_ = 0;
};

// The offset of a tail of the line's text.
size_t suffix(const Line& line, const std::string& tail) { return line.text.size() - tail.size(); }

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

Anyval* read_text_value(ItsAllocator* gc, std::string_view text, int line) {
  const Line whole{line, std::string(trim(text)), {}};
  if (whole.text.empty()) throw ScriptError(line, "a value is expected");
  return read_value(gc, whole, 0, "value", ValueForm::text);
}

Script read_script(ItsAllocator* gc, std::string_view text, ValueForm form) {
  Script script;
  int count = 0;
  std::vector<bool> removed{false};
  const std::vector<Line> lines = logical_lines(text);
  script.reserve(lines.size());  // a step a line: no longer buffers left behind in the heap
  SharedNames names;
  const auto read_at = [&](const Line& l, size_t offset, const char* what) {
    Anyval* v = read_value(gc, l, offset, what, form);
    names.share(v);
    return v;
  };
  for (const Line& l : lines) {
    if (l.text.front() != '@') {
      ++count;
      removed.push_back(false);
      script.push_back({StepKind::Request, l.number, count, {}, read_at(l, 0, "request")});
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
      script.push_back({StepKind::Unit, l.number, count, {}, read_at(l, suffix(l, rest), "unit")});
    } else if (directive == "update") {
      auto [k, request] = split_word(rest);
      const int target = request_number(k, l.number, count, removed);
      if (request.empty()) throw ScriptError(l.number, "@update needs a request");
      script.push_back(
          {StepKind::Update, l.number, target, {}, read_at(l, suffix(l, request), "request")});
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
      Anyval* v = read_at(l, suffix(l, value), "value");
      if (is_numeric_builtin(name)) {
        if (!is_kind(v, Num) || as<sComplex>(v)->data.ip != 0)
          throw ScriptError(l.number, "@set " + name + " takes a real number");
        const std::string problem = builtin_value_problem(name, as<sComplex>(v)->data.rp);
        if (!problem.empty()) throw ScriptError(l.number, "@set " + problem);
      }
      script.push_back({StepKind::Set, l.number, 0, name, v});
    } else if (directive == "reduce_units") {
      if (rest != "on" && rest != "off") throw ScriptError(l.number, "@reduce_units takes on or off");
      script.push_back({StepKind::ReduceUnits, l.number, rest == "on" ? 1 : 0, {}, nullptr});
    } else {
      throw ScriptError(l.number, "unknown directive @" + directive.substr(0, 40));
    }
  }
  return script;
}

}  // namespace tsrycalc
