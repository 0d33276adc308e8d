#include "sheetcore/export_files.h"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::atomic<uint32_t> g_data_counter{0};

// Creates the file only when no file of that name exists.
int create_new(const std::string& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); }

constexpr uint32_t kDataTries = 100000;
constexpr uint32_t kImageTries = 10000;

}  // namespace

ExportFile create_export_data_file(const std::string& folder) {
  for (uint32_t tried = 0; tried < kDataTries; ++tried) {
    const std::string path = folder + "/data" + std::to_string(g_data_counter.fetch_add(1)) + ".dat";
    const int fd = create_new(path);
    if (fd >= 0) return {fd, path};
    if (errno != EEXIST) break;
  }
  return {};
}

ExportFile create_export_image_file(const std::string& folder, uint32_t tag, const std::string& extension) {
  for (uint32_t k = 0; k <= kImageTries; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "IMG%04u.", static_cast<unsigned>(tag + k));
    const std::string path = folder + "/" + name + extension;
    const int fd = create_new(path);
    if (fd >= 0) return {fd, path};
    if (errno != EEXIST) break;
  }
  return {};
}

void reset_export_data_counter() { g_data_counter = 0; }
