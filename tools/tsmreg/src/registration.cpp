#include "tsmreg/registration.h"

#include <ostream>

#include "tsmfile/registration.h"

namespace tsmreg {

bool plain_progid_part(const std::string& name) { return tsmfile::plain_progid_part(name); }
bool register_file(const std::string& path, std::string& why) { return tsmfile::register_file(path, why); }
bool unregister_file(const std::string& path, std::string& why) { return tsmfile::unregister_file(path, why); }

int run(int argc, char** argv, std::ostream& out, std::ostream& err) {
  if (argc < 2) {
    // Until the file dialog exists the tool names its command line.
    out << "Usage: tsmreg [/s] [/u] file.tsm\n";
    return 0;
  }
  bool silent = false, unregister = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool is_switch = !arg.empty() && (arg[0] == '/' || arg[0] == '-');
    if (is_switch) {
      const char letter = arg.size() > 1 ? arg[1] : '\0';
      if (letter == 's' || letter == 'S') silent = true;
      if (letter == 'u' || letter == 'U') unregister = true;
      continue;
    }
    if (i != argc - 1) continue;  // only the last argument names the file
    std::string why;
    if (unregister ? unregister_file(arg, why) : register_file(arg, why)) {
      if (!silent) out << "TSM File " << arg << (unregister ? " UnRegistered" : " Registered") << '\n';
      return 0;
    }
    err << (unregister ? "Failed to Unregister " : "Failed to Register ") << arg << '\n';
    return 1;
  }
  return 0;
}

}  // namespace tsmreg
