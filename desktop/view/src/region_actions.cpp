#include "desktop/region_actions.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

#include "sheetcore/save_formats.h"

namespace desk {
namespace {

// The attribute kinds this window acts on.
enum : int {
  KIND_GOTO = 1, KIND_PREV_DOC = 4, KIND_NEXT_DOC = 5, KIND_TOC = 6, KIND_BACK = 7, KIND_INDEX = 8,
  KIND_PREV_PAGE = 9, KIND_NEXT_PAGE = 10, KIND_POPUP = 16, KIND_PASTEKEY = 18, KIND_LAUNCHAPP = 19,
  KIND_LINK = 21, KIND_FORWARD = 32,
};

struct BrowseRow {
  int kind;
  int direction;
};

constexpr BrowseRow kBrowse[] = {
    {KIND_PREV_DOC, 1}, {KIND_NEXT_DOC, 2}, {KIND_TOC, 3}, {KIND_BACK, 4}, {KIND_FORWARD, 5}, {KIND_INDEX, 6},
};

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace

std::vector<int> paste_key_codes(const std::string& text) {
  std::vector<int> keys;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const long code = std::strtol(word.c_str(), &end, 10);
    if (end == word.c_str() || *end != '\0' || code < -100000 || code > 0x10FFFF) break;
    if (code != 0) keys.push_back(static_cast<int>(code));
  }
  return keys;
}

RegionAction region_action(int kind, const std::string& command_text, const std::string& locator_text) {
  RegionAction a;
  for (const BrowseRow& row : kBrowse)
    if (row.kind == kind) {
      a.kind = RegionAction::browse;
      a.direction = row.direction;
      return a;
    }
  switch (kind) {
    case KIND_GOTO:
      if (!command_text.empty()) {
        a.kind = RegionAction::go_to;
        a.text = command_text;
      }
      break;
    case KIND_PREV_PAGE: a.kind = RegionAction::previous_page; break;
    case KIND_NEXT_PAGE: a.kind = RegionAction::next_page; break;
    case KIND_POPUP:
      a.text = !locator_text.empty() ? locator_text : command_text;
      if (!a.text.empty()) a.kind = RegionAction::popup;
      break;
    case KIND_PASTEKEY:
      a.keys = paste_key_codes(command_text);
      if (!a.keys.empty()) a.kind = RegionAction::paste_keys;
      break;
    case KIND_LAUNCHAPP:
      if (!locator_text.empty()) {
        a.kind = RegionAction::launch_app;
        a.text = locator_text;
      }
      break;
    case KIND_LINK:
      a.text = locator_text;
      if (!command_text.empty() && command_text.front() == '#') a.text += command_text;
      if (!a.text.empty()) a.kind = RegionAction::link;
      break;
    default: break;
  }
  return a;
}

LinkPlace classify_link(const std::string& target) {
  if (!target.empty() && target.front() == '#') return LinkPlace::anchor;
  const std::string t = lower(target);
  for (const char* scheme : {"http://", "https://", "ftp://", "mailto:"})
    if (starts_with(t, scheme)) return LinkPlace::web;
  std::string path = t;
  if (starts_with(path, "file://")) path = path.substr(7);
  if (const auto hash = path.find('#'); hash != std::string::npos) path.resize(hash);
  const std::string ext = lower_extension(path);
  if (ext == "tsd" || ext == "tst") return LinkPlace::worksheet;
  return LinkPlace::other_file;
}

}  // namespace desk
