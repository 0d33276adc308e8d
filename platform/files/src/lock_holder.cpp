#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/safe_write.h"

namespace ts {

namespace {

bool all_digits(const char* text) {
  if (*text == '\0') return false;
  for (; *text != '\0'; ++text)
    if (std::isdigit(static_cast<unsigned char>(*text)) == 0) return false;
  return true;
}

std::string text_of_file(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether the descriptor `fd_name` of process `pid` is open on the file and holds a lock.
bool holds_lock_on(const std::string& pid, const std::string& fd_name, const struct stat& file) {
  struct stat st {};
  const std::string fd_path = "/proc/" + pid + "/fd/" + fd_name;
  if (::stat(fd_path.c_str(), &st) != 0 || st.st_dev != file.st_dev || st.st_ino != file.st_ino) return false;
  return text_of_file("/proc/" + pid + "/fdinfo/" + fd_name).find("\nlock:") != std::string::npos;
}

}  // namespace

std::string lock_holder(int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return "another program";
  const std::string self = std::to_string(::getpid());
  const std::string own_fd = std::to_string(fd);
  DIR* processes = ::opendir("/proc");
  if (processes == nullptr) return "another program";
  std::string holder;
  while (const dirent* p = ::readdir(processes)) {
    if (!all_digits(p->d_name)) continue;
    const std::string pid = p->d_name;
    DIR* fds = ::opendir(("/proc/" + pid + "/fd").c_str());
    if (fds == nullptr) continue;
    while (const dirent* f = ::readdir(fds)) {
      if (!all_digits(f->d_name) || (pid == self && own_fd == f->d_name)) continue;
      if (holds_lock_on(pid, f->d_name, file)) {
        std::string name = text_of_file("/proc/" + pid + "/comm");
        while (!name.empty() && name.back() == '\n') name.pop_back();
        holder = "process " + pid + (name.empty() ? "" : " (" + name + ")");
        break;
      }
    }
    ::closedir(fds);
    if (!holder.empty()) break;
  }
  ::closedir(processes);
  return holder.empty() ? "another program" : holder;
}

}  // namespace ts
