// Reads a tips file of the tip of the day. Input: the file's bytes; its length also picks the
// stored position (before the start, inside, past the end). Every tip is one line of the file
// that is no comment, at most one read buffer long; the reading ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "desktop/profile_store.h"
#include "desktop/tip_of_the_day.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

void check_tip(const std::string& tip) {
  require(!tip.empty());
  require(tip.size() < 1000);
  require(tip.find('\n') == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  char path[] = "/tmp/tips-fuzz-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return 0;
  ::close(fd);
  {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  desk::MemoryProfileStore store;
  { desk::TipOfTheDay first(store, path); }
  store.write_int("Tip", "FilePosition", static_cast<int>(size % (size + 3)) - 1);
  {
    desk::TipOfTheDay tips(store, path);
    require(tips.has_file());
    check_tip(tips.tip());
    for (int i = 0; i < 4; ++i) {
      tips.next();
      check_tip(tips.tip());
    }
  }
  ::unlink(path);
  return 0;
}
