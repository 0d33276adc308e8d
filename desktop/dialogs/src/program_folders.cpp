#include "desktop/program_folders.h"

#include <string>

#include "platform/module.h"
#include "settings/app_profile.h"

namespace desk {

QString program_data_folder() { return QString::fromStdString(ts::data_folder()); }

QString user_data_folder() {
  std::string folder;
  return GetAppDataFolder(folder) != 0 ? QString::fromStdString(folder) : QString();
}

}  // namespace desk
