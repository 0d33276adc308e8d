#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/safe_write.h"

namespace ts {

bool follow_links(const std::string& path, std::string& resolved, std::string& cause) {
  constexpr int kMostLinks = 40;  // the kernel's own bound on a path's links
  resolved = path;
  for (int hop = 0; hop <= kMostLinks; ++hop) {
    struct stat st {};
    if (::lstat(resolved.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink(resolved.c_str(), buffer.data(), buffer.size());
    if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) {
      cause = n < 0 ? std::strerror(errno) : "a link whose text is too long";
      return false;
    }
    const std::string text(buffer.data(), static_cast<size_t>(n));
    const size_t slash = resolved.rfind('/');
    if (text[0] == '/' || slash == std::string::npos) resolved = text;
    else resolved = resolved.substr(0, slash + 1) + text;
  }
  cause = std::strerror(ELOOP);
  return false;
}

}  // namespace ts
