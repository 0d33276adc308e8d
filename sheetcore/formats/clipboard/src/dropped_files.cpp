// Opening the worksheets and e-books dropped on a window.
#include <algorithm>
#include <cctype>

#include "clipboard/paste_primitives.h"

namespace {

constexpr size_t kMaxDroppedName = 1000;

struct Extension {
  const char* text;
  bool ebook;
};
constexpr Extension kOpened[] = {{".tsd", false}, {".brx", false}, {".tst", false}, {".hbk", true}};

bool ends_with_nocase(const std::string& name, const char* ext) {
  const std::string e(ext);
  return std::equal(e.rbegin(), e.rend(), name.rbegin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  });
}

}  // namespace

std::vector<uint8_t> make_drop_list(const std::vector<std::string>& names) {
  std::vector<uint8_t> out;
  for (const std::string& n : names) {
    out.insert(out.end(), n.begin(), n.end());
    out.push_back(0);
  }
  out.push_back(0);
  return out;
}

int open_dropped_files(const ClipDataObject& data, DroppedFileOpener opener, void* context) {
  const auto medium = data.GetGlobalData(CF_HDROP);
  if (medium == nullptr || opener == nullptr) return 0;
  const std::vector<uint8_t>& b = medium->bytes;
  int opened = 0;
  size_t at = 0;
  while (at < b.size() && b[at] != 0) {
    const auto stop = std::find(b.begin() + static_cast<std::ptrdiff_t>(at), b.end(), uint8_t{0});
    const size_t end = static_cast<size_t>(stop - b.begin());
    std::string name(b.begin() + static_cast<std::ptrdiff_t>(at), stop);
    at = end + 1;
    // Longer names are not names the system hands out.
    if (name.size() > kMaxDroppedName) continue;
    for (const Extension& e : kOpened) {
      if (name.size() > 4 && ends_with_nocase(name, e.text)) {
        opener(name, e.ebook, context);
        ++opened;
        break;
      }
    }
  }
  return opened;
}
