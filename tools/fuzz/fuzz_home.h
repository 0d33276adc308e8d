// A private Tessary home for fuzz targets that touch hive files: on a RAM disk when there is
// one (every write is flushed to disk), emptied between inputs, removed when the program
// ends. TESSARY_HOME and TESSARY_DEFAULTS point into it, so no other registry is touched.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/registry.h"

namespace fuzz {

class Home {
 public:
  static Home& get() {
    static Home* home = new Home;  // removed by the exit handler, never destroyed
    return *home;
  }

  const std::string& path() const { return path_; }
  const std::string& defaults() const { return defaults_; }

  // Removes every file of the home and the defaults folder; the registry forgets its hives.
  void clear() {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(path_))
      if (entry.path() != defaults_) fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(defaults_)) fs::remove_all(entry.path());
    ts::registry_reset();
  }

 private:
  Home() {
    namespace fs = std::filesystem;
    const bool ram = access("/dev/shm", W_OK) == 0;
    std::string pattern = (ram ? fs::path("/dev/shm") : fs::temp_directory_path()) / "tessary-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a fuzz home");
    path_ = pattern;
    defaults_ = path_ + "/defaults";
    fs::create_directory(defaults_);
    setenv("TESSARY_HOME", path_.c_str(), 1);
    setenv("TESSARY_DEFAULTS", defaults_.c_str(), 1);
    ts::registry_reset();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(get().path_, ignored);
    });
  }

  std::string path_;
  std::string defaults_;
};

}  // namespace fuzz
