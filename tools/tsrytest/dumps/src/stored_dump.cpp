#include "tsrytest/stored_dump.h"

#include <cctype>
#include <map>

namespace tsrytest {

namespace {

// The number of "KIND: Test case N..." lines; false for any other line.
bool stored_dump_case_number(const std::string& line, std::string& number) {
  static constexpr std::string_view kinds[] = {"ERROR: Test case ", "WARNING: Test case ",
                                               "PERFORMANCE: Test case "};
  for (std::string_view kind : kinds) {
    if (line.compare(0, kind.size(), kind) != 0) continue;
    size_t end = kind.size();
    if (end < line.size() && line[end] == '-') ++end;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end])) != 0) ++end;
    if (end == kind.size()) return false;
    number = line.substr(kind.size(), end - kind.size());
    return true;
  }
  return false;
}

bool stored_dump_detail_line(const std::string& line) { return line.rfind("ERROR:\t\t", 0) == 0; }

}  // namespace

bool read_stored_dump(std::string_view bytes, StoredDump& out, std::string& problem) {
  out.entries.clear();
  if (bytes.size() > kLargestStoredDump) {
    problem = "the dump is larger than " + std::to_string(kLargestStoredDump) + " bytes";
    return false;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    problem = "the dump holds a NUL byte: not a text";
    return false;
  }
  std::map<std::string, int> seen;  // key -> entries so far, for repeated numbers
  std::string last_key;
  size_t at = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string line(bytes.substr(at, end - at));
    at = end;
    if (at < bytes.size()) at += bytes.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    std::string key;
    if (std::string number; stored_dump_case_number(line, number)) {
      key = "test case " + number;
    } else if (stored_dump_detail_line(line) && !out.entries.empty()) {
      key = last_key;
    } else {
      key = "worksheet";
    }
    if (out.entries.empty() || key != last_key) {
      const int n = ++seen[key];
      DumpEntry entry;
      entry.key = n == 1 ? key : key + " (" + std::to_string(n) + ")";
      out.entries.push_back(std::move(entry));
      last_key = key;
    }
    out.entries.back().lines.push_back(std::move(line));
  }
  return true;
}

std::string comparable_line(const std::string& line) {
  if (line.rfind("PERFORMANCE: ", 0) != 0) return line;
  const size_t time = line.rfind("Time == ");
  if (time == std::string::npos) return line;
  return line.substr(0, time) + "Time == (measured) milliseconds";
}

std::vector<DumpDifference> compare_dumps(const StoredDump& expected, const StoredDump& found) {
  const auto same = [](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (comparable_line(a[i]) != comparable_line(b[i])) return false;
    return true;
  };
  std::map<std::string, const DumpEntry*> stored;
  for (const DumpEntry& e : expected.entries) stored.emplace(e.key, &e);
  std::vector<DumpDifference> out;
  std::map<std::string, bool> matched;
  for (const DumpEntry& e : found.entries) {
    auto it = stored.find(e.key);
    if (it == stored.end()) {
      out.push_back({e.key, {}, e.lines});
      continue;
    }
    matched[e.key] = true;
    if (!same(it->second->lines, e.lines)) out.push_back({e.key, it->second->lines, e.lines});
  }
  for (const DumpEntry& e : expected.entries)
    if (matched.count(e.key) == 0) out.push_back({e.key, e.lines, {}});
  return out;
}

std::string describe_differences(const std::vector<DumpDifference>& differences) {
  std::string text;
  const auto lines = [&text](char mark, const std::vector<std::string>& from) {
    for (const std::string& line : from) {
      text += "  ";
      text += mark;
      text += ' ';
      for (char c : line) text += c == '\t' ? std::string("\\t") : std::string(1, c);
      text += '\n';
    }
  };
  for (const DumpDifference& d : differences) {
    text += d.key;
    text += d.expected.empty() ? ": new\n" : d.found.empty() ? ": no longer reported\n" : ": differs\n";
    lines('-', d.expected);
    lines('+', d.found);
  }
  return text;
}

}  // namespace tsrytest
