#include "records/directory_cache.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>

#include "platform/error_info.h"
#include "platform/module.h"
#include "values/file_paths.h"

namespace {

std::vector<std::string> entries_of(const std::string& folder) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string joined(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string posix_separators(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

void scan_directory(std::vector<std::string>& out, const std::string& folder, const std::string& pattern,
                    bool recursive, bool keep_long_names) {
  const std::vector<std::string> names = entries_of(folder);
  if (recursive)
    for (const std::string& name : names)
      if (is_folder(joined(folder, name)))
        scan_directory(out, joined(folder, name), pattern, recursive, keep_long_names);
  for (const std::string& name : names)
    if (::fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
      out.push_back(full_path(joined(folder, name), keep_long_names));
}

std::string full_path(const std::string& path, bool) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  return absolute.lexically_normal().string();
}

std::string& find_file_in_tree(std::string& result, const std::string& folder, const std::string& name,
                               bool keep_long_names) {
  std::vector<std::string> found;
  scan_directory(found, folder, name, true, keep_long_names);
  result = found.empty() ? std::string() : found.front();
  return result;
}

void split_path(const std::string& path, std::string& folder, std::string& name) {
  const size_t at = path.find_last_of("\\/");
  if (at == std::string::npos) {
    folder.clear();
    name = path;
    return;
  }
  folder = path.substr(0, at);
  name = path.substr(at + 1);
}

std::string module_file_name(const void* address) {
  if (address == nullptr) {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.string();
  }
  Dl_info info{};
  if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  return full_path(info.dli_fname, true);
}

std::string module_folder(const void* address) {
  const std::string file = module_file_name(address);
  const size_t at = file.rfind('/');
  return at == std::string::npos ? std::string() : file.substr(0, at);
}

bool is_http_url(const char* text) {
  if (text == nullptr) return false;
  UrlComponents url;
  if (url.crack(text) != S_OK) return false;
  std::string scheme = url.scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme == "http" || scheme == "https";
}

HRESULT exception_to_com_error(const std::string& source, std::exception_ptr error, REFIID iid) {
  HRESULT code = E_UNEXPECTED;
  std::string description = "An unexpected error occurred.";
  try {
    if (error) std::rethrow_exception(error);
  } catch (const DispatchException& e) {
    code = static_cast<HRESULT>(0x80040200u + e.code);
    description = e.description;
  } catch (const std::bad_alloc&) {
    code = E_OUTOFMEMORY;
    description = "Out of memory.";
  } catch (...) {
  }
  return ts::set_error_info(code, description, source, iid);
}

std::string CDirectoryCache::resolve(const std::string& name) {
  const auto cached = found_.find(name);
  if (cached != found_.end()) return cached->second;
  std::string doc = doc_folder_;
  if (doc.empty()) {
    const std::string data = ts::data_folder();
    if (data.empty()) return {};
    doc = data + "/doc";
  }
  std::string folder, file;
  split_path(posix_separators(name), folder, file);
  ++searches_;
  std::string result;
  if (!file.empty()) find_file_in_tree(result, joined(doc, folder), file, true);
  found_[name] = result;
  return result;
}
