// The script editor lent to hosted controls through their container site (IScriptEditorService):
// the program's script editor over the control's text, its Import and Export asking for a file
// of the control's kind, its Apply handing the text to the control.
#pragma once

#include <string>

class QWidget;
class SiteServices;

namespace desk {

// Offers the service in `site`; its windows belong to `owner` (null: to no window).
void install_script_editor_service(SiteServices& site, QWidget* owner);
void remove_script_editor_service(SiteServices& site);

// The name a script is exported under: `path`, with ".<suffix>" added when it has no suffix.
std::string with_default_suffix(const std::string& path, const std::string& suffix);

}  // namespace desk
