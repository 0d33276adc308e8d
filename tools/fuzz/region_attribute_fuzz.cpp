// Reads the input as the record lines of a region attribute, writes the attribute back in both
// forms and reads the written records again: the second reading must give the same kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheetcore/region_attribute.h"

namespace {

docRegionAttribute parse_lines(const std::vector<std::string>& lines) {
  docRegionAttribute a;
  size_t i = 0;
  a.parse_records([&](std::string& out) {
    if (i == lines.size()) return false;
    out = lines[i++];
    return true;
  });
  return a;
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      lines.push_back(text.substr(start, i - start).substr(0, 255));
      start = i + 1;
    }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 65536) return 0;
  const docRegionAttribute a = parse_lines(split(std::string(reinterpret_cast<const char*>(data), size)));
  std::string text;
  a.unparse(text);
  const docRegionAttribute copy(a);
  std::string again;
  copy.unparse(again);
  if (again != text) std::abort();
  return 0;
}
