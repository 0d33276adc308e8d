// What a region's attribute asks the window to do when it is carried out (hyperlinks, e-book
// navigation, pop-up worksheets, typed keys, starting a program), decided without windows, and
// the kind of place a hyperlink names.
#pragma once

#include <string>
#include <vector>

namespace desk {

struct RegionAction {
  enum Kind { none, go_to, browse, previous_page, next_page, popup, paste_keys, launch_app, link };
  Kind kind = none;
  // go_to: the target; popup, launch_app: the path; link: the place (with its "#" anchor).
  std::string text;
  // browse: 1 previous document, 2 next, 3 contents, 4 back, 5 forward, 6 index.
  int direction = 0;
  // paste_keys: the key codes to type.
  std::vector<int> keys;
};

// The action of an attribute: its kind, its command text and its locator written as text
// (empty without one). A pop-up's path is the locator's text, else the command text, which the
// caller resolves against the worksheet's own place.
RegionAction region_action(int kind, const std::string& command_text, const std::string& locator_text);

// The non-zero numbers of a blank-separated text, as key codes; anything that is no number ends
// the list.
std::vector<int> paste_key_codes(const std::string& text);

// Where a hyperlink leads: a worksheet the program opens itself, a place in the same worksheet,
// a web or mail address for the browser, or another local file (opened by the desktop only
// after asking).
enum class LinkPlace { worksheet, anchor, web, other_file };
LinkPlace classify_link(const std::string& target);

}  // namespace desk
