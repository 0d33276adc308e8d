#include "desktop/recording_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace desk {

namespace {
struct RecordingFiles {
  std::vector<std::string> files;
  std::string in_use;
};
RecordingFiles& recording_file_list() {
  static RecordingFiles list;
  return list;
}
}  // namespace

void add_recording_file(const std::string& path) {
  auto& files = recording_file_list().files;
  std::erase(files, path);
  files.insert(files.begin(), path);
}

const std::vector<std::string>& recording_files() { return recording_file_list().files; }

void set_recording_file_in_use(const std::string& path) { recording_file_list().in_use = path; }

void delete_recording_files() {
  RecordingFiles& list = recording_file_list();
  std::vector<std::string> kept;
  for (const std::string& f : list.files) {
    std::error_code ec;
    if (f == list.in_use || (!std::filesystem::remove(f, ec) && std::filesystem::exists(f, ec)))
      kept.push_back(f);
  }
  list.files = std::move(kept);
}

}  // namespace desk
