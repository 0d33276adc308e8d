// The scripted component's windows: the object and export wizards (script_wizard_sheets.h, in a
// module loaded by the first of them), the password prompt of protected user components, and
// the script editor with the JavaScript words. install_script_component_dialogs() offers them to
// the component in the program's site services.
#pragma once

#include "desktop/script_syntax.h"

class SiteServices;
class QWidget;

namespace desk {

// The editor's key characters of JavaScript: case-sensitive, "//" comments, its keywords and
// the Math constants.
ScriptKeyChars javascript_key_chars();

// Offers in `site` the editor, both wizards and the password prompt, parented to `parent`, and
// the worksheet side (install_script_worksheet_source).
void install_script_component_dialogs(SiteServices& site, QWidget* parent = nullptr);

}  // namespace desk
