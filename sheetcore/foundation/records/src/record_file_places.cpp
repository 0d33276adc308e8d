#include "records/record_file_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/windows_path.h"

FILE* open_regular_file(const std::string& posix_path, const char* mode) {
  if (posix_path.empty()) return nullptr;
  const bool writing = mode[0] == 'w';
  struct stat st {};
  if (::stat(posix_path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
  // Non-blocking, so that a FIFO put in place meanwhile cannot hang the open; checked again.
  const int flags = (writing ? (O_WRONLY | O_CREAT) : O_RDONLY) | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  const int fd = ::open(posix_path.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (writing && ::ftruncate(fd, 0) != 0)) {
    ::close(fd);
    return nullptr;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  FILE* f = ::fdopen(fd, writing ? "wb" : "rb");
  if (!f) ::close(fd);
  return f;
}

int path_file_kind(const char* path) {
  if (!path || !*path) return 0;
  const std::string posix = ts::windows_to_posix_path(path);
  struct stat st {};
  if (::stat(posix.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return 2;
  if (!S_ISREG(st.st_mode)) return 3;
  const size_t slash = posix.find_last_of('/');
  const char* base = posix.c_str() + (slash == std::string::npos ? 0 : slash + 1);
  return base[0] == '.' ? 3 : 1;
}

void split_path_at_last_separator(std::string* folder, std::string& name, const std::string& path) {
  if (!folder) return;
  const size_t cut = path.find_last_of("\\:");
  if (cut == std::string::npos) {
    folder->clear();
    name = path;
    return;
  }
  *folder = path.substr(0, cut + 1);
  name = path.substr(cut + 1);
}
