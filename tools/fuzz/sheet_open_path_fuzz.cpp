// Any bytes as a worksheet through the whole open path of tsrysheet's document: the framework
// document holding the file, its body reader, then the page division of printing. What opens
// must keep every box in the worksheet's coordinate space and its pages within the page bound;
// what is refused must say why.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "open_probe.h"

namespace {

char g_folder[] = "/tmp/sheet_open_path_fuzz.XXXXXX";

std::string folder() {
  static const bool made = [] {
    if (::mkdtemp(g_folder) == nullptr) std::abort();
    std::atexit([] { ::rmdir(g_folder); });
    return true;
  }();
  (void)made;
  return g_folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string in = folder() + "/in.tsd";
  if (FILE* f = std::fopen(in.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  const tsrysheet::testing::OpenOutcome outcome = tsrysheet::testing::open_and_probe(in, false);
  const std::string broken = tsrysheet::testing::broken_bounds(outcome);
  ::unlink(in.c_str());
  if (!broken.empty()) {
    std::fprintf(stderr, "sheet_open_path_fuzz: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
