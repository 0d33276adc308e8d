// Path and pattern helpers on outside text: module names that the registry gives, the home
// and defaults folders taken from the environment, the full path and extension check of
// file names that built-ins receive, and the names of a hive's temporary files. Input:
// fields separated by NUL bytes; the first byte of the first field picks the environment.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hive_files.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "registry_walk.h"
#include "values/file_paths.h"

namespace {

namespace fs = std::filesystem;
using fuzz::require;

// A module folder holding one module, "libknown.so".
const std::string& module_folder() {
  static const std::string* folder = [] {  // never destroyed: the exit handler reads it
    std::string pattern = (fs::temp_directory_path() / "tessary-modules-XXXXXX").string();
    require(mkdtemp(pattern.data()) != nullptr, "a module folder");
    std::ofstream(fs::path(pattern) / "libknown.so") << "";
    setenv("TESSARY_MODULE_DIR", pattern.c_str(), 1);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(module_folder(), ignored);
    });
    return new std::string(pattern);
  }();
  return *folder;
}

std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

void check_module_name(const std::string& name) {
  const std::string path = ts::resolve_module_path(name);
  if (path.empty()) return;
  if (name.front() == '/') return require(path == name, "an absolute module path is kept");
  require(path == module_folder() + "/libknown.so", "a bare name stays in the module folder");
  const std::string base = lower(name);
  require(base == "known" || base == "known.dll" || base == "known.so" || base == "libknown.so",
          "the module's own names");
}

void check_folders(uint8_t pick, const std::string& a, const std::string& b, const std::string& c) {
  const char* names[] = {"TESSARY_HOME", "XDG_CONFIG_HOME", "HOME", "TESSARY_DEFAULTS"};
  const std::string* values[] = {&a, &b, &c, &a};
  for (int i = 0; i < 4; ++i) (pick >> i & 1) ? setenv(names[i], values[i]->c_str(), 1) : unsetenv(names[i]);
  const bool home = (pick & 1) && !a.empty(), xdg = (pick & 2) && !b.empty() && b.front() == '/';
  const std::string got = ts::tessary_home();
  if (home) {
    require(got == a, "TESSARY_HOME wins");
  } else if (xdg) {
    require(got == b + "/tessary", "an absolute XDG_CONFIG_HOME is next");
  } else if ((pick & 4) && !c.empty()) {
    require(got == c + "/.config/tessary", "then the home folder");
  }
  if ((pick & 8) && !a.empty()) require(ts::registry_defaults_dir() == a, "TESSARY_DEFAULTS wins");
}

void check_full_path(const std::string& name, const std::string& folder, const std::string& ext) {
  sString name_record{Str, {const_cast<char*>(name.c_str()), static_cast<int32_t>(name.size() + 1)}};
  sString folder_record{Str, {const_cast<char*>(folder.c_str()), static_cast<int32_t>(folder.size() + 1)}};
  std::string out;
  build_fullpath(static_cast<const aString*>(&name_record), static_cast<const aString*>(&folder_record), out);
  const std::string joined = folder + (!folder.empty() && folder.back() == '\\' ? "" : "\\") + name;
  require(out == name || out == joined || out.size() < UrlComponents::COMBINED_CHARS,
          "a full path is the name, the joined path or a URL of bounded size");

  std::string checked = name;
  const char* problem = check_extension(checked, ext.c_str());
  if (name.find('.') == std::string::npos) {
    require(!problem && checked == name + ext, "a name without '.' gets the extension");
  } else {
    require(checked == name, "a name with '.' is kept");
    require((problem == nullptr) == (ext.empty() || name.find(ext) != std::string::npos),
            "the extension check");
  }
}

void check_temporary_name(const std::string& file, const std::string& hive) {
  bool expected = file.size() == hive.size() + 11 && file.starts_with(hive + ".tmp-");
  for (size_t i = hive.size() + 5; expected && i < file.size(); ++i)
    expected = std::isalnum(static_cast<unsigned char>(file[i])) != 0;
  require(ts::reg::is_temporary_of(file, hive) == expected, "the temporary-file pattern");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  module_folder();
  std::vector<std::string> fields(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      fields.emplace_back();
    } else {
      fields.back().push_back(static_cast<char>(data[i]));
    }
  }
  fields.resize(std::max<size_t>(fields.size(), 3));
  const std::string& a = fields[0];
  const std::string& b = fields[1];
  const std::string& c = fields[2];

  if (!a.empty()) check_module_name(a);
  check_folders(a.empty() ? 0 : static_cast<uint8_t>(a[0]), a, b, c);
  check_full_path(a, b, c);
  check_temporary_name(a, b);
  check_temporary_name(b + a, b);
  return 0;
}
