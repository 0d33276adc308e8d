#include "platform/private_folder.h"

#include <cstdlib>
#include <vector>

namespace ts {

std::string system_temp_folder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string folder = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string make_private_folder(std::string_view prefix) {
  const std::string pattern = system_temp_folder() + "/" + std::string(prefix) + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return {};
  return buffer.data();
}

}  // namespace ts
