// Writes the names the kernel gives a meaning of its own, as C++ string literals, one a line,
// sorted: giac's commands, the words of its scanner's keyword table, the names of its built-in
// help (constants such as Digits or pi and words the scanner binds itself), and the globals
// the procedure library assigns. Only names of letters, digits and '_' are written: the
// bridge quotes every other name anyway.
// Usage: giac_names <output> <procedure library>
#include <giac/config.h>
#include <giac/giac.h>
#include <giac/input_lexer.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/safe_write.h"

namespace {

// The layout of the rows of giac's help table.
struct HelpRow {
  const char* name;
  const char* text[5];
  const char* syntax;
  const char* examples;
  const char* related;
};

const HelpRow kHelpRows[] = {
#include <giac/static_help.h>
};

bool is_plain(const std::string& name) {
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: giac_names <output> <procedure library>\n";
    return 2;
  }
  std::set<std::string> names;
  auto add = [&names](const char* name) {
    if (name != nullptr && is_plain(name)) names.insert(name);
  };
  for (auto* p = giac::builtin_lexer_functions_begin(); p != giac::builtin_lexer_functions_end(); ++p)
    add(p->first);
  for (auto* p = giac::lexer_tab_int_values_begin; p != giac::lexer_tab_int_values_end; ++p) add(p->keyword);
  for (const HelpRow& row : kHelpRows) add(row.name);
  const size_t kernel_names = names.size();

  std::ifstream library(argv[2]);
  if (!library) {
    std::cerr << "giac_names: cannot read " << argv[2] << "\n";
    return 1;
  }
  const std::regex global(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*:=)");
  for (std::string line; std::getline(library, line);) {
    std::smatch m;
    if (std::regex_search(line, m, global)) names.insert(m[1]);
  }
  // A giac without its tables would leave worksheet names unquoted.
  if (kernel_names < 1000) {
    std::cerr << "giac_names: only " << kernel_names << " kernel names found\n";
    return 1;
  }

  std::string text;
  for (const std::string& name : names) text += "\"" + name + "\",\n";
  ts::SafeWrite out(argv[1]);
  if (!out.write(text.data(), text.size()) || !out.commit()) {
    std::cerr << "giac_names: " << out.problem() << "\n";
    return 1;
  }
  return 0;
}
