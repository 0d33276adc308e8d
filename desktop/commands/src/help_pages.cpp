#include "desktop/help_pages.h"

#include <filesystem>

#include "desktop/resource_center_command.h"
#include "platform/module.h"

namespace desk {

std::string help_folder() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(ts::data_folder()) / "help";
  std::error_code error;
  if (fs::is_regular_file(folder / "index.html", error)) return fs::weakly_canonical(folder, error).string();
  return {};
}

std::string help_page_path(const std::string& page) {
  const std::string folder = help_folder();
  if (folder.empty() || page.empty() || page.find("..") != std::string::npos) return {};
  const std::string path = folder + "/" + page;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) ? path : std::string();
}

bool show_help_page(const std::string& page) {
  const std::string path = help_page_path(page);
  return !path.empty() && show_resource_center_page(path);
}

}  // namespace desk
