// What a worksheet window makes of a region attribute read from a file: its action, the place a
// link leads to and the path it resolves to. Input: the kind byte, then the command text, a NUL,
// the locator text, a NUL, the worksheet's own path. Nothing may crash; the actions must keep
// their shape (no zero key codes, links and pop-ups never empty, resolved places absolute).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/hyperlink_actions.h"
#include "desktop/region_actions.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::string field(const std::string& input, size_t& at) {
  const size_t nul = input.find('\0', at);
  std::string out = input.substr(at, nul == std::string::npos ? std::string::npos : nul - at);
  at = nul == std::string::npos ? input.size() : nul + 1;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  size_t at = 0;
  const std::string command = field(input, at);
  const std::string locator = field(input, at);
  const std::string document = field(input, at);

  const desk::RegionAction action = desk::region_action(data[0], command, locator);
  switch (action.kind) {
    case desk::RegionAction::paste_keys:
      require(!action.keys.empty());
      for (int key : action.keys) require(key != 0);
      break;
    case desk::RegionAction::link:
    case desk::RegionAction::popup:
    case desk::RegionAction::launch_app:
    case desk::RegionAction::go_to: require(!action.text.empty()); break;
    case desk::RegionAction::browse: require(action.direction >= 1 && action.direction <= 6); break;
    default: break;
  }
  if (action.kind == desk::RegionAction::link) {
    const desk::LinkPlace place = desk::classify_link(action.text);
    require(place != desk::LinkPlace::anchor || action.text.front() == '#');
  }
  for (const std::string* path : {&action.text, &command, &locator}) {
    const QString resolved = desk::HyperlinkActions::resolve(*path, document);
    require(resolved.isEmpty() || resolved.startsWith(QLatin1Char('/')));
  }
  return 0;
}
