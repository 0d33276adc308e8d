#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <vector>

#include "file_locks.h"
#include "platform/safe_write.h"

namespace ts {

namespace {

constexpr char kTemporaryMark[] = ".partial-";
constexpr size_t kRandomLength = 6;  // mkstemp's XXXXXX

}  // namespace

bool is_temporary_name(const std::string& name, const std::string& file_name) {
  const std::string head = "." + file_name + kTemporaryMark;
  if (name.size() != head.size() + kRandomLength || name.compare(0, head.size(), head) != 0) return false;
  for (size_t i = head.size(); i < name.size(); ++i)
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  return true;
}

int remove_stale_temporaries(const std::string& target) {
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string file_name = slash == std::string::npos ? target : target.substr(slash + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return 0;
  std::vector<std::string> names;
  while (const dirent* e = ::readdir(dir))
    if (is_temporary_name(e->d_name, file_name)) names.push_back(e->d_name);
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : names) {
    const std::string path = folder + "/" + name;
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) continue;
    // A writer holds its temporary's lock until it renames it: a lock that can be taken
    // belongs to no live writer.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && files::take_write_lock(fd) &&
        files::same_file(fd, path.c_str()) && ::unlink(path.c_str()) == 0)
      ++removed;
    ::close(fd);
  }
  return removed;
}

}  // namespace ts
