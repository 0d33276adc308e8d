#pragma once
// The check before a save into a web folder.
#include <string>

namespace desk {

// Asks the WebDAV resource whether something stands at `url` and, when it does, whether to
// replace it. true: save there; false: choose again (the answer was No, or the check failed and
// its error was shown).
bool web_save_confirmed(const std::string& url);

}  // namespace desk
