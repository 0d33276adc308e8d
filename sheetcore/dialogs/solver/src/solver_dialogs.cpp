#include "sheetdialogs/solver_dialogs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace solverdlg {

const std::array<OptionPair, 5>& option_pairs() {
  static const std::array<OptionPair, 5> pairs = {{
      {1090, 1091, 5, 0x7, true},
      {1093, 1092, 8, 0x7, false},
      {1094, 1095, 11, 0x1, false},
      {1096, 1097, 13, 0x1, false},
      {1098, 1099, 14, 0x1, false},
  }};
  return pairs;
}

bool SolverOptions::checked(int button) const {
  for (const OptionPair& p : option_pairs()) {
    if (button != p.on_button && button != p.off_button) continue;
    const uint32_t field = (first >> p.shift) & p.mask;
    const bool on = p.on_when_one ? field == 1 : field != 0;
    return button == p.on_button ? on : !on;
  }
  return false;
}

void SolverOptions::click(int button) {
  for (const OptionPair& p : option_pairs()) {
    if (button != p.on_button && button != p.off_button) continue;
    const uint32_t value = button == p.on_button ? 1u : 0u;
    first = (first & ~(p.mask << p.shift)) | (value << p.shift);
  }
}

std::string report_file_text(const char* report) {
  std::string out;
  if (report == nullptr) return out;
  for (const char* c = report; *c != '\0'; ++c) {
    if (*c == '\n') out += '\r';
    out += *c;
  }
  return out;
}

bool save_report(const std::string& path, const char* report, std::string& problem) {
  std::FILE* f = std::fopen(path.c_str(), "wbe");
  if (f == nullptr) {
    problem = path + ": " + std::strerror(errno);
    return false;
  }
  const std::string text = report_file_text(report);
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  const bool closed = std::fclose(f) == 0;
  if (!written || !closed) {
    problem = path + ": the report could not be written completely";
    return false;
  }
  return true;
}

}  // namespace solverdlg
