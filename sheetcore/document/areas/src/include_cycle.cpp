#include "sheetcore/include_cycle.h"

#include <set>

namespace {

std::multiset<std::string>& in_progress() {
  static std::multiset<std::string> files;
  return files;
}

}  // namespace

bool load_include_guarded(const std::string& text, const std::function<bool()>& read) {
  if (in_progress().count(text) != 0) return false;
  in_progress().insert(text);
  bool ok = false;
  try {
    ok = read();
  } catch (...) {
    ok = false;
  }
  in_progress().erase(text);
  return ok;
}

bool include_in_progress(const std::string& text) { return in_progress().count(text) != 0; }

void reset_includes_in_progress() { in_progress().clear(); }
