#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "bitmaps/bmp_reader.h"
#include "bitmaps/dibitmap.h"
#include "bitmaps/picture_loaders.h"
#include "locators/locator.h"
#include "platform/windows_path.h"

namespace {

bool starts_with_nocase(const std::string& text, const char* prefix) {
  return ::strncasecmp(text.c_str(), prefix, std::char_traits<char>::length(prefix)) == 0;
}

// A regular file's bytes; FIFOs, devices and sockets are never opened for reading.
bool read_regular_file(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= kBmpBlockLimit;
  if (ok) {
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    bytes.resize(done);
  }
  ::close(fd);
  return ok;
}

std::unique_ptr<ts_dibitmap> bitmap_of(std::vector<uint8_t> block) {
  if (block.empty()) return nullptr;
  auto bitmap = std::make_unique<ts_dibitmap>();
  if (!bitmap->attach(std::move(block))) return nullptr;
  return bitmap;
}

}  // namespace

bool read_picture_source(const std::string& source, std::string& bytes) {
  bytes.clear();
  if (starts_with_nocase(source, "http:") || starts_with_nocase(source, "https:")) {
    Locator place(source);
    return place.Receive(bytes) != 0;
  }
  std::string path = source;
  if (path.rfind("file:///", 0) == 0) {
    path.erase(0, 8);
  } else if (path.rfind("file://", 0) == 0) {
    path.erase(0, 7);
  } else {
    return read_regular_file(ts::windows_to_posix_path(path), bytes);
  }
  std::replace(path.begin(), path.end(), '/', '\\');
  return read_regular_file(ts::windows_to_posix_path(path), bytes);
}

std::unique_ptr<ts_dibitmap> load_jpeg_picture(const std::string& source) {
  std::string bytes;
  if (!read_picture_source(source, bytes)) return nullptr;
  return bitmap_of(decode_jpeg_block(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

std::unique_ptr<ts_dibitmap> load_png_picture(const std::string& source) {
  std::string bytes;
  if (!read_picture_source(source, bytes)) return nullptr;
  std::vector<uint8_t> block;
  if (decode_png_block(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), block) != png_ok)
    return nullptr;
  return bitmap_of(std::move(block));
}
