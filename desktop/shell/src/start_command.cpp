#include "desktop/start_command.h"

#include <algorithm>
#include <cctype>

namespace desk {
namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// "/" starts a switch only when nothing else follows a letter run: "/home/x.tsd" is a path.
bool is_switch(const std::string& word) {
  if (word.size() < 2) return false;
  if (word[0] == '-') return true;
  return word[0] == '/' && word.find('/', 1) == std::string::npos && word.find('.') == std::string::npos;
}

}  // namespace

StartCommand read_start_command(const std::vector<std::string>& words) {
  StartCommand command;
  bool only_files = false;
  for (const std::string& word : words) {
    if (only_files || !is_switch(word)) {
      if (!word.empty()) command.files.push_back(word);
      continue;
    }
    if (word == "--") {
      only_files = true;
      continue;
    }
    std::string name = lower(word.substr(word[1] == '-' ? 2 : 1));
    if (name == "help" || name == "h" || name == "?") {
      command.help = true;
    } else if (name == "nosplash" || name == "no-splash") {
      command.no_splash = true;
    } else if (name == "hbkmode") {
      command.hbk_mode = true;
    } else if (name[0] == 'a') {
      command.author = true;
    } else if (command.problem.empty()) {
      command.problem = "unknown option " + word;
    }
  }
  return command;
}

std::string start_help_text() {
  return "usage: tessary [OPTION]... [FILE]...\n"
         "Opens each worksheet FILE (.tsd, .tst, legacy text worksheets, web pages with worksheet\n"
         "data) in its own window of the Tessary program; without FILE, a blank worksheet.\n"
         "\n"
         "  --help        this text\n"
         "  --nosplash    start without the splash window\n"
         "  --author      author mode of the worksheet library\n"
         "  --hbkmode     run the e-book batch (conversion and reports) after start\n"
         "  --            every word after it is a FILE\n"
         "\n"
         "Without a display (no DISPLAY or WAYLAND_DISPLAY), tsrysheet opens, calculates and\n"
         "prints worksheets from the command line.\n";
}

}  // namespace desk
