// Writes what the help pages of the help map are made from, one tab-separated row a line:
//   topic    NUMBER  PAGE                         every entry of the help map
//   command  NUMBER  CONTEXT  MENU  TEXT  KEY  TIP   every command of the command table, with the
//                                                  number the help map knows it by
//   button   NUMBER  BAR  LABEL  TIP              every button of the math palettes
//
//     help_page_sources OUT.tsv
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "desktop/command_table.h"
#include "desktop/command_tips.h"
#include "desktop/context_help.h"
#include "desktop/math_palettes.h"
#include "desktop/shell_utilities.h"

namespace {

// A field without the characters that separate fields and rows.
std::string field(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return out;
}

// A menu text as it reads: without its mnemonic marks ("&&" is one "&").
std::string shown(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && ++i == text.size()) break;
    out += text[i];
  }
  return field(out);
}

std::string menu_path(std::string_view menu) {
  std::string out;
  for (const char c : shown(menu)) out += c == '/' ? std::string(" > ") : std::string(1, c);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: help_page_sources OUT.tsv\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary);
  const CHelpMap map;
  for (uint32_t id = 0; id <= 0xFFFFu; ++id) {
    std::string page;
    if (map.LookupTopic(id, page)) out << "topic\t" << id << '\t' << field(page) << '\n';
  }
  for (const desk::CommandInfo& info : desk::command_table())
    out << "command\t" << info.id << '\t' << desk::help_context_of_command(info.id) << '\t' << menu_path(info.menu)
        << '\t' << shown(info.text) << '\t' << field(info.shortcut) << '\t' << field(desk::command_tip(info.name))
        << '\n';
  for (const desk::MathPalette& palette : desk::math_palettes())
    for (const int id : desk::palette_commands(palette))
      out << "button\t" << id << '\t' << field(palette.title) << '\t' << field(desk::palette_label(id)) << '\t'
          << field(desk::palette_tip(id)) << '\n';
  out.close();
  if (!out) {
    std::cerr << "help_page_sources: cannot write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
