// Every menu path the manual and the README name ("View > Preferences", "Insert > Graph >
// 3-D Plot Wizard") is a menu of the command table: a reader who follows it finds the item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/command_table.h"

// Named, not anonymous: the unity build joins this file with the other tests.
namespace manual_menu_paths {

namespace fs = std::filesystem;

// A menu text as the manual writes it: without its mnemonic and its trailing dots.
std::string plain(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '&') out += c;
  while (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

// Every menu path of the table and every path leading to one ("Insert", "Insert > Graph",
// "Insert > Graph > X-Y Plot").
std::set<std::string> menu_paths() {
  std::set<std::string> paths;
  for (const desk::CommandInfo& c : desk::command_table()) {
    if (c.menu.empty() || c.text.empty()) continue;
    std::string path;
    std::string_view menu = c.menu;
    while (!menu.empty()) {
      const size_t slash = menu.find('/');
      path += (path.empty() ? "" : " > ") + plain(menu.substr(0, slash));
      paths.insert(path);
      menu = slash == std::string_view::npos ? std::string_view() : menu.substr(slash + 1);
    }
    paths.insert(path + " > " + plain(c.text));
  }
  // Menus the window builds beside the table: the e-books after Open E-book
  // (resource_center_frame.cpp).
  paths.insert("Help > Installed E-books");
  return paths;
}

std::set<std::string> top_menus() {
  std::set<std::string> tops;
  for (const desk::CommandInfo& c : desk::command_table())
    if (!c.menu.empty()) tops.insert(plain(c.menu.substr(0, c.menu.find('/'))));
  return tops;
}

struct NamedPath {
  std::string file;
  int line;
  std::string text;  // the path as far as the table knows it, then what did not match
};

bool starts_word(const std::string& line, size_t at) {
  return at == 0 || !(std::isalnum(static_cast<unsigned char>(line[at - 1])) || line[at - 1] == '>');
}

// The paths a line names: a top menu followed by " > ", each step the longest menu text of the
// table that the words after it begin with. A step no text matches ends the path as unknown.
// `line` may hold the start of the next line after its first `own` characters: paths starting
// there, and steps no text matches there, are the next line's.
void paths_of_line(const std::string& file, int number, const std::string& line, size_t own,
                   const std::set<std::string>& paths, const std::set<std::string>& tops,
                   std::vector<NamedPath>& unknown, int& checked) {
  for (const std::string& top : tops) {
    const std::string lead = top + " > ";
    for (size_t at = line.find(lead); at != std::string::npos && at < own; at = line.find(lead, at + 1)) {
      if (!starts_word(line, at)) continue;
      ++checked;
      std::string path = top;
      size_t next = at + top.size();
      while (line.compare(next, 3, " > ") == 0) {
        const size_t from = next + 3;
        size_t best = 0;
        for (size_t end = from + 1; end <= line.size(); ++end) {
          const bool boundary = end == line.size() || !std::isalnum(static_cast<unsigned char>(line[end]));
          if (boundary && paths.count(path + " > " + line.substr(from, end - from)) > 0) best = end;
        }
        if (best == 0) {
          // A quoted name after the path is a setting of the dialog the path opens.
          if (line[from] == '"' || line[from] == '`' || from >= own) break;
          unknown.push_back({file, number, path + " > " + line.substr(from, 40)});
          break;
        }
        path += " > " + line.substr(from, best - from);
        next = best;
      }
    }
  }
}

TEST(ManualMenuPaths, EveryNamedPathIsAMenuOfTheProgram) {
  const std::set<std::string> paths = menu_paths();
  const std::set<std::string> tops = top_menus();
  ASSERT_TRUE(paths.count("View > Preferences") > 0);
  std::vector<fs::path> pages{fs::path(TS_SOURCE_DIR) / "README.md"};
  for (const auto& entry : fs::directory_iterator(fs::path(TS_SOURCE_DIR) / "docs" / "manual"))
    if (entry.path().extension() == ".md") pages.push_back(entry.path());
  std::vector<NamedPath> unknown;
  int checked = 0;
  for (const fs::path& page : pages) {
    std::ifstream in(page);
    ASSERT_TRUE(in) << page;
    // A path may go on on the next line: each line is read with the start of the next.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    for (size_t k = 0; k < lines.size(); ++k) {
      std::string joined = lines[k];
      if (k + 1 < lines.size()) {
        const std::string& next = lines[k + 1];
        joined += " " + next.substr(std::min(next.find_first_not_of(' '), next.size()));
      }
      paths_of_line(page.filename().string(), static_cast<int>(k) + 1, joined, lines[k].size(), paths, tops, unknown,
                    checked);
    }
  }
  // The manual names many; a reader that found none would check nothing.
  EXPECT_GT(checked, 50);
  for (const NamedPath& p : unknown) ADD_FAILURE() << p.file << ":" << p.line << ": no menu item " << p.text;
}

TEST(ManualMenuPaths, AWrongPathIsFound) {
  const std::set<std::string> paths = menu_paths();
  const std::set<std::string> tops = top_menus();
  std::vector<NamedPath> unknown;
  int checked = 0;
  const auto scan = [&](int number, const std::string& line, size_t own) {
    paths_of_line("x", number, line, own, paths, tops, unknown, checked);
  };
  const std::string wrong = "Tools > Preferences > \"Standard keyboard shortcuts\"";
  const std::string right = "View > Preferences > \"Standard keyboard shortcuts\" and Insert > Unit lists";
  scan(1, wrong, wrong.size());
  scan(2, right, right.size());
  // A path that goes on on the next line is followed there.
  const std::string first = "the format (Format > Graph > Default";
  scan(3, first + " X-Y Plot Format, and", first.size());
  EXPECT_EQ(checked, 4);
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].line, 1);
  // Cut at the end of the text read, the path is the next line's to check.
  scan(4, first, first.size() - 8);
  EXPECT_EQ(unknown.size(), 1u);
}

}  // namespace manual_menu_paths
