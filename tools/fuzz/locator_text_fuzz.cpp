// Reads texts as locators and runs the text operations on them: kind choice, writing back,
// resolution, making relative and absolute, and the folder-path utilities. Input: texts
// separated by NUL. Nothing here touches the network or opens a file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "locators/locator.h"
#include "records/path_utilities.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> texts;
  size_t start = 0;
  for (size_t i = 0; i <= input.size() && texts.size() < 4; ++i)
    if (i == input.size() || input[i] == '\0') {
      texts.push_back(input.substr(start, i - start));
      start = i + 1;
    }
  while (texts.size() < 3) texts.emplace_back();

  std::vector<Locator> places;
  for (const std::string& text : texts) {
    const LocatorEnum::Type kind = Locator::GetObjectType(text);
    require(kind >= LocatorEnum::WebUrl && kind <= LocatorEnum::NoKind);
    Locator l;
    const int ok = l.Read(text);
    require(ok == (l.empty() ? 0 : 1));
    std::string written, pretty, path;
    l.Write(written);
    l.WritePretty(pretty);
    path = l.GetPath();
    l.GetTruePath();
    l.GetFile();
    l.GetExtension();
    l.IsRelative();
    places.push_back(l);
    Locator dir;
    dir.ReadDir(text);
  }
  Locator out;
  places[0].CreateRel(out, places[1]);
  places[0].CreateAbs(out, places[1]);
  places[0].in_same_or_subdirectory(places[1]);
  places[0].LResolve(texts[2]);
  places[0].LResolveDir(texts[2]);
  require((places[0] == places[0]) == (places[0].empty() ? 0 : 1));

  std::string collapsed = texts[0];
  if (collapse_parent_folders(collapsed)) require(collapsed.size() <= texts[0].size());
  std::string result;
  make_relative_path(texts[0], texts[1], result);
  make_absolute_path(texts[0], texts[1], result);
  std::string server, share, rest;
  split_unc_path(texts[2], server, share, rest);
  return 0;
}
