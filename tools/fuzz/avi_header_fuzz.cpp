// The AVI recorder over any bitmap header bytes: a header the recorder takes is recorded as
// two frames and a palette change, and the file's RIFF sizes add up; others are refused.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "animation/animation.h"
#include "packed_dib.h"

namespace {

struct Folder {
  Folder() {
    char pattern[] = "/tmp/avi_header_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    path = made;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::string path;
};

uint32_t u32(const std::vector<char>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Folder folder;
  if (size < sizeof(BITMAPINFOHEADER)) return 0;
  std::vector<uint8_t> block(data, data + size);
  const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(block.data());
  const size_t needed = animation::packed_dib_bytes(header);
  const std::string file = folder.path + "/f.avi";
  if (needed == 0 || needed > size) {
    // Refused headers are refused before anything is read past the header.
    if (needed == 0 && InitAVIStream(header, file.c_str(), 5) == 0) std::abort();
    CloseAVIStream();
    std::filesystem::remove(file);
    return 0;
  }
  if (InitAVIStream(header, file.c_str(), 1 + data[0] % 60) != 0) std::abort();
  if (WriteAVIStream(header) != 0 || ChangePaletteAVIStream(header) != 0 ||
      WriteAVIStream(header) != 0 || CloseAVIStream() != 0)
    std::abort();
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (bytes.size() < 12 || u32(bytes, 4) != bytes.size() - 8) std::abort();
  std::filesystem::remove(file);
  return 0;
}
