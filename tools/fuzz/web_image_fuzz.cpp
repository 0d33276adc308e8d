// The web image writer over any packed bitmap bytes with their size: PNG with and without
// reduction and JPEG; never a read outside the block, never a crash; a refused bitmap leaves
// no file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "web_image_writer.h"

namespace {

// A private folder for the files, removed at exit.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/web_image_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    path = made;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

const std::string& folder() {
  static const Folder dir;
  return dir.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The block in memory of exactly its size, so that a sanitiser sees any read past it.
  std::vector<uint8_t> block(data, data + size);
  const uint8_t* bytes = block.empty() ? nullptr : block.data();
  const std::string png = folder() + "/f.png", jpg = folder() + "/f.jpg";
  for (bool reduce : {false, true}) {
    const int rc = webimages::write_png(png.c_str(), bytes, size, reduce);
    if (rc != 0 && std::filesystem::exists(png)) std::abort();
    std::filesystem::remove(png);
  }
  const int rc = webimages::write_jpeg(jpg.c_str(), bytes, size, 75);
  if (rc != 0 && std::filesystem::exists(jpg)) std::abort();
  std::filesystem::remove(jpg);
  return 0;
}
