#include "path_walk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>

namespace ts::access {
namespace {

constexpr int kMostLinks = 40;
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

void push_parts(std::deque<std::string>& todo, const std::string& text) {
  std::deque<std::string> parts;
  size_t at = 0;
  while (at <= text.size()) {
    const size_t slash = text.find('/', at);
    const size_t end = slash == std::string::npos ? text.size() : slash;
    if (end > at) parts.push_back(text.substr(at, end - at));
    if (slash == std::string::npos) break;
    at = slash + 1;
  }
  todo.insert(todo.begin(), parts.begin(), parts.end());
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += "/" + p;
  return out.empty() ? "/" : out;
}

std::string with_leaf(const std::string& folder, const std::string& leaf) {
  if (leaf == ".") return folder;
  return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

std::string link_text(int folder, const std::string& name) {
  std::string text(PATH_MAX, '\0');
  const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
  if (n < 0) return {};
  text.resize(static_cast<size_t>(n));
  return text;
}

std::string current_folder() {
  std::string text(PATH_MAX, '\0');
  if (::getcwd(text.data(), text.size()) == nullptr) return "/";
  text.resize(text.find('\0'));
  return text;
}

// The real path reached with what is left of the name, lexically (nothing of it exists).
std::string lexical_rest(std::vector<std::string> real, const std::string& name, std::deque<std::string> todo) {
  todo.push_front(name);
  for (const std::string& part : todo) {
    if (part == ".") continue;
    if (part == "..") {
      if (!real.empty()) real.pop_back();
      continue;
    }
    real.push_back(part);
  }
  return joined(real);
}

}  // namespace

OwnedFd::~OwnedFd() {
  if (fd_ >= 0) ::close(fd_);
}

OwnedFd& OwnedFd::operator=(OwnedFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

int OwnedFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

Walked walk(const std::string& path, bool follow_last) {
  Walked out;
  std::deque<std::string> todo;
  push_parts(todo, path);
  if (path.empty() || path.front() != '/') push_parts(todo, current_folder());
  OwnedFd folder(::open("/", kFolderFlags));
  std::vector<std::string> real;
  int links = 0;
  const auto stop = [&](int error, const std::string& name) {
    out.error = error;
    out.real = lexical_rest(real, name, todo);
  };
  while (folder.get() >= 0 && !todo.empty()) {
    const std::string name = todo.front();
    todo.pop_front();
    if (name == ".") continue;
    if (name == "..") {
      if (real.empty()) continue;
      OwnedFd up(::openat(folder.get(), "..", kFolderFlags));
      if (up.get() < 0) {
        stop(errno, ".");
        return out;
      }
      folder = std::move(up);
      real.pop_back();
      continue;
    }
    const bool last = todo.empty();
    struct stat st {};
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT && last) {
        out.leaf = name;
        break;
      }
      stop(errno, name);
      return out;
    }
    if (S_ISLNK(st.st_mode) && (!last || follow_last)) {
      if (++links > kMostLinks) {
        stop(ELOOP, name);
        return out;
      }
      const std::string text = link_text(folder.get(), name);
      if (text.empty()) {
        stop(errno != 0 ? errno : ENOENT, name);
        return out;
      }
      if (text.front() == '/') {
        folder = OwnedFd(::open("/", kFolderFlags));
        real.clear();
      }
      push_parts(todo, text);
      continue;
    }
    if (last) {
      out.leaf = name;
      out.exists = true;
      break;
    }
    if (!S_ISDIR(st.st_mode)) {
      stop(ENOTDIR, name);
      return out;
    }
    OwnedFd down(::openat(folder.get(), name.c_str(), kFolderFlags));
    if (down.get() < 0) {
      stop(errno, name);
      return out;
    }
    folder = std::move(down);
    real.push_back(name);
  }
  if (folder.get() < 0) {
    out.error = errno != 0 ? errno : EBADF;
    out.real = joined(real);
    return out;
  }
  if (out.leaf.empty()) {
    // The name ends on a folder reached through "." or "..", or is the root.
    out.leaf = ".";
    out.exists = true;
  }
  out.real = with_leaf(joined(real), out.leaf);
  out.folder = std::move(folder);
  return out;
}

std::vector<std::string> parts_of(const std::string& real) {
  std::deque<std::string> todo;
  push_parts(todo, real);
  return {todo.begin(), todo.end()};
}

bool real_below(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  const std::vector<std::string> p = parts_of(path), f = parts_of(folder);
  if (p.size() < f.size()) return false;
  for (size_t i = 0; i < f.size(); ++i)
    if (p[i] != f[i]) return false;
  return true;
}

}  // namespace ts::access
