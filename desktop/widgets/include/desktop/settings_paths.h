#pragma once
// Where the program keeps its settings: the key of the settings store in the registry, the key
// of the toolbar layouts below it, and the per-user data folder.
#include <QString>

namespace desk {

// The settings key (Software\<maker>\<program and version>, as the settings store uses it):
// true with the key; false and an empty text when no application object exists yet.
bool GetResIniPath(QString& key);
// The settings key followed by \Toolbar Settings; false when GetResIniPath fails.
bool GetResSettingsPath(QString& key);
// The per-user data folder (the XDG data folder of the program), created when missing and
// ending with '/'; false when no data folder is known.
bool GetAppDataFolder(QString& folder);

}  // namespace desk
