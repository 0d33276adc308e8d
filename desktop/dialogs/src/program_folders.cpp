#include "desktop/program_folders.h"

#include <QCoreApplication>
#include <QDir>
#include <string>

#include "settings/app_profile.h"

namespace desk {

QString program_data_folder() {
  const QString program = QCoreApplication::applicationDirPath();
  const QDir shared(program + "/../share/tessary");
  return shared.exists() ? shared.canonicalPath() : program;
}

QString user_data_folder() {
  std::string folder;
  return GetAppDataFolder(folder) != 0 ? QString::fromStdString(folder) : QString();
}

}  // namespace desk
