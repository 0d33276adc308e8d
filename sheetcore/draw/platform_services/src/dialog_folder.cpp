#include "platform_services/dialog_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

namespace {

struct Folder {
  std::mutex lock;
  std::string path;  // empty: the process's directory
};

Folder& folder() {
  static Folder f;
  return f;
}

std::string process_directory() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

bool is_directory(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string base_folder() {
  Folder& f = folder();
  std::lock_guard<std::mutex> guard(f.lock);
  return f.path.empty() ? process_directory() : f.path;
}

std::string absolute(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  std::string base = base_folder();
  if (base.empty() || base.back() != '/') base += '/';
  return base + path;
}

}  // namespace

std::string current_folder() { return base_folder(); }

int change_folder(const char* path) {
  if (!path) return 1;
  std::string p = path;
  if (p.empty()) return 0;
  if (p.size() > 1 && is_separator(p.back()) && !(p.size() == 3 && p[1] == ':')) p.pop_back();
  const std::string target = absolute(p);
  if (!is_directory(target)) return 1;
  Folder& f = folder();
  std::lock_guard<std::mutex> guard(f.lock);
  f.path = target;
  return 0;
}

std::string full_path_of(const std::string& path) { return absolute(path); }

void enter_file_folder(std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return;
  const std::string dir = slash == 0 ? std::string("/") : path.substr(0, slash);
  if (change_folder(dir.c_str()) == 0) path = path.substr(slash + 1);
}

void reset_dialog_folder() {
  Folder& f = folder();
  std::lock_guard<std::mutex> guard(f.lock);
  f.path.clear();
}
