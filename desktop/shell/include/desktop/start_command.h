// The program's command line: `tessary [OPTION]... [FILE]...`. Words after "-" or "/" are
// switches; any other word is a file to open.
#pragma once

#include <string>
#include <vector>

namespace desk {

struct StartCommand {
  bool help = false;
  // Any switch beginning with "a": the worksheet library's author mode.
  bool author = false;
  // Start without showing the splash window.
  bool no_splash = false;
  // "hbkmode": run the developer object's e-book batch once the program has started.
  bool hbk_mode = false;
  std::vector<std::string> files;
  // E-books (.hbk) to open in resource-centre windows once the program runs (the program moves
  // them here from `files`).
  std::vector<std::string> books;
  // Not empty when the line cannot be used: what is wrong with it.
  std::string problem;
};

// Reads the words after the program's name.
StartCommand read_start_command(const std::vector<std::string>& words);
std::string start_help_text();

}  // namespace desk
