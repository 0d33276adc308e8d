#include "testsupport/scoped_home.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/registry.h"

namespace fs = std::filesystem;

namespace ts::testing {

ScopedHome::ScopedHome(const std::string& copy_from) {
  std::string pattern = (fs::temp_directory_path() / "tessary-home-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary home");
  path_ = pattern;
  if (const char* old = std::getenv("TESSARY_HOME")) {
    saved_ = old;
    had_saved_ = true;
  }
  // Other test programs write into the shared home while this one copies it: a file replaced
  // under the copy makes it fail, and it is tried again.
  for (int attempt = 0; !copy_from.empty() && fs::exists(copy_from); ++attempt) {
    try {
      fs::copy(copy_from, path_, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
      break;
    } catch (const fs::filesystem_error&) {
      if (attempt == 4) throw;
    }
  }
  setenv("TESSARY_HOME", path_.c_str(), 1);
  registry_reset();
}

ScopedHome::~ScopedHome() {
  if (had_saved_)
    setenv("TESSARY_HOME", saved_.c_str(), 1);
  else
    unsetenv("TESSARY_HOME");
  registry_reset();
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

}  // namespace ts::testing
