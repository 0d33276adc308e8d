// Where modules live and how a Windows module name maps to a file there.
#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "module_errors.h"
#include "platform/module.h"

namespace ts {
namespace {

std::string lower_ascii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool ends_with(const std::string& text, const char* tail) {
  return std::string_view(text).ends_with(tail);
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_directory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// File name in the module folder for a bare module name: "XFN.DLL", "xfn" and
// "libxfn.so" all give "libxfn.so"; control modules ("tsscript.ocx") map the same way.
std::string module_file_name(const std::string& name) {
  std::string base = lower_ascii(name);
  if (ends_with(base, ".dll") || ends_with(base, ".ocx")) {
    base.resize(base.size() - 4);
  } else if (ends_with(base, ".so")) {
    base.resize(base.size() - 3);
    if (base.starts_with("lib")) base.erase(0, 3);
  }
  if (base.empty()) return {};
  return "lib" + base + ".so";
}

// The folder of this library: found once (dladdr walks every loaded object's symbols).
const std::string& module_library_folder() {
  static const std::string folder = [] {
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<void*>(&module_folder), &info) || !info.dli_fname) return std::string();
    std::string path = info.dli_fname;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
      path = real;
      std::free(real);
    }
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
  }();
  return folder;
}

}  // namespace

std::string module_folder() {
  if (const char* dir = std::getenv("TESSARY_MODULE_DIR"); dir && *dir) return dir;
  return module_library_folder();
}

std::string data_folder() {
  std::string modules = module_folder();
  while (modules.size() > 1 && modules.back() == '/') modules.pop_back();
  constexpr std::string_view kInstalledModules = "/lib/tessary";
  if (modules.ends_with(kInstalledModules)) {
    const std::string shared = modules.substr(0, modules.size() - kInstalledModules.size()) + "/share/tessary";
    if (is_directory(shared)) return shared;
  }
  return modules;
}

std::string resolve_module_path(const std::string& name) {
  if (name.empty()) {
    set_module_error("empty module name");
    return {};
  }
  if (name.front() == '/') return name;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
    set_module_error("refused relative module path \"" + name +
                     "\": give a bare module name or an absolute path");
    return {};
  }
  const std::string file = module_file_name(name);
  if (file.empty()) {
    set_module_error("invalid module name \"" + name + "\"");
    return {};
  }
  const std::string folder = module_folder();
  if (folder.empty()) {
    set_module_error("cannot find the module folder for \"" + name + "\"");
    return {};
  }
  std::string path = folder + (folder.back() == '/' ? "" : "/") + file;
  if (!is_regular_file(path)) {
    set_module_error("module \"" + name + "\" not found: no " + path);
    return {};
  }
  return path;
}

}  // namespace ts
