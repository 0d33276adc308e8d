#include "desktop/settings_paths.h"

#include <QCoreApplication>

#include <string>

#include "settings/app_profile.h"

namespace desk {

bool GetResIniPath(QString& key) {
  if (QCoreApplication::instance() == nullptr) {
    key.clear();
    return false;
  }
  key = QString::fromLatin1(kAppProfileKey);
  return true;
}

bool GetResSettingsPath(QString& key) {
  if (!GetResIniPath(key)) return false;
  key += QStringLiteral("\\Toolbar Settings");
  return true;
}

bool GetAppDataFolder(QString& folder) {
  std::string path;
  if (::GetAppDataFolder(path) == 0) return false;
  folder = QString::fromStdString(path);
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return true;
}

}  // namespace desk
