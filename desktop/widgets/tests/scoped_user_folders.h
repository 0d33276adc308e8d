#pragma once
// A temporary user for one test: a fresh settings home, and HOME and the XDG folders pointing into
// a temporary folder, all put back afterwards.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include "testsupport/scoped_home.h"

namespace desk::testing {

class ScopedUserFolders {
 public:
  ScopedUserFolders() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
      saved_.emplace_back(name, qgetenv(name));
      had_.push_back(qEnvironmentVariableIsSet(name));
    }
    qputenv("HOME", dir_.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
  }
  ~ScopedUserFolders() {
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (had_[i]) qputenv(saved_[i].first, saved_[i].second);
      else qunsetenv(saved_[i].first);
    }
  }
  ScopedUserFolders(const ScopedUserFolders&) = delete;
  ScopedUserFolders& operator=(const ScopedUserFolders&) = delete;

  QString home() const { return dir_.path(); }

 private:
  ts::testing::ScopedHome settings_;
  QTemporaryDir dir_;
  std::vector<std::pair<const char*, QByteArray>> saved_;
  std::vector<bool> had_;
};

}  // namespace desk::testing
