#include "page_files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <memory>

#include "platform/access_reach.h"
#include "values/file_paths.h"

bool is_web_url(const std::string& url) {
  UrlComponents parts;
  if (parts.crack(url.c_str()) != S_OK) return false;
  std::string scheme = parts.scheme();
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme == "http" || scheme == "https";
}

std::string local_path(const std::string& name) {
  std::string path = name;
  if (path.size() >= 5 && strncasecmp(path.c_str(), "file:", 5) == 0) {
    path.erase(0, 5);
    if (path.rfind("///", 0) == 0) path.erase(0, 2);
    else if (path.rfind("//localhost/", 0) == 0) path.erase(0, 11);
    path = percent_decode(path);
  }
  return path;
}

namespace {

// The bytes of the regular file open as `fd` (closed here), named `path` in messages.
bool read_opened(int fd, const std::string& path, size_t limit, std::string& bytes, std::string& why) {
  std::unique_ptr<int, void (*)(int*)> guard(new int(fd), [](int* f) {
    ::close(*f);
    delete f;
  });
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = path + " is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    why = path + " is larger than the page limit";
    return false;
  }
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return true;
}

}  // namespace

bool read_regular_file(const std::string& path, size_t limit, std::string& bytes, std::string& why) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = "cannot open " + path;
    return false;
  }
  return read_opened(fd, path, limit, bytes, why);
}

bool read_page_resource(const std::string& path, size_t limit, std::string& bytes, std::string& why, bool& refused) {
  ts::access::Reached reached = ts::access::reach(ts::access::Kind::read_file, path);
  refused = !reached.verdict.allowed;
  if (refused) {
    why = reached.verdict.message;
    return false;
  }
  if (reached.error != 0) {
    why = "cannot open " + path;
    return false;
  }
  return read_opened(reached.release(), path, limit, bytes, why);
}

std::string percent_decode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}
