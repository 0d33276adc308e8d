#include "records/record_file_places.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "locators/locator.h"
#include "platform/module.h"
#include "platform/windows_path.h"
#include "records/path_utilities.h"
#include "records/record_file.h"

namespace {

constexpr size_t kConfigPathLimit = 1023;

}  // namespace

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

std::string locator_posix_path(const Locator& where) {
  if (where.empty() || where.IsRemote() || where.Kind() == LocatorEnum::MemoryPlaceholder) return {};
  std::string text;
  if (!where.WriteNoProtocol(text, 0) || text.empty()) return {};
  return ts::windows_to_posix_path(text);
}

FILE* locator_fopen(const Locator& where) { return open_regular_file(locator_posix_path(where), "rb"); }

FILE* open_locator_for_write(const Locator& where, bool binary) {
  // Text mode is ours to do: the record file writes LF as CR LF itself.
  return open_regular_file(locator_posix_path(where), binary ? "wb" : "w");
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

int locator_file_kind(const Locator& where) {
  if (where.empty()) return 0;
  if (where.IsRemote()) return 1;
  std::string text;
  if (!where.WriteNoProtocol(text, 0)) return 0;
  return path_file_kind(text.c_str());
}

TSRY_FILE* open_config_record_file(const Locator& where) {
  std::string text;
  if (!where.Write(text) || text.size() > kConfigPathLimit) return nullptr;
  if (TSRY_FILE* f = open_record_file_for_read(text.c_str())) return f;
  const bool relative = !(text[0] == '\\' || (text.size() > 1 && text[1] == ':'));
  if (!relative) return nullptr;
  // The second attempt looks beside the program.
  std::string folder = ts::posix_to_windows_path(ts::module_folder());
  if (!folder.empty() && !is_path_separator(folder.back())) folder += '\\';
  std::string rest = text;
  if (rest.size() > 1 && rest[0] == '.' && is_path_separator(rest[1])) rest.erase(0, 2);
  const std::string second = folder + rest;
  if (second.size() > kConfigPathLimit) return nullptr;
  return open_record_file_for_read(second.c_str());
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
