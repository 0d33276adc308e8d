// Splits a path or address as links and launches of worksheets give them. The folder is the
// input's beginning (backslashes read as slashes); name and extension hold no separator and the
// extension no dot.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/path_split.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

std::string slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const desk::PathParts parts = desk::split_path(input);
  require(slashes(input).compare(0, parts.folder.size(), slashes(parts.folder)) == 0);
  for (const std::string* piece : {&parts.name, &parts.extension})
    require(piece->find_first_of("/\\\r\n") == std::string::npos);
  require(parts.extension.find('.') == std::string::npos);
  require(parts.folder.size() + parts.name.size() + parts.extension.size() <= input.size() + 1);
  return 0;
}
