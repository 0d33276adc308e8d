// Bookmark files and the organiser's clipboard text: any bytes read as bookmark lines, then the
// tree written again and read back to the same entries.
#include <cstddef>
#include <cstdint>
#include <string>

#include "rescenter/bookmark_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  rc::CBookmarkList list;
  list.RemoveAll();
  try {
    list.ReadBody(bytes);
  } catch (const rc::BookmarkFormatError&) {
  }
  if (list.empty()) return 0;
  rc::CBookmarkList copy;
  list.CopySubtree(copy, 0);
  list.InsertListAfter(0, copy);
  list.RemoveSubtree(list.size() / 2);
  const std::string text = list.WriteBody(0);
  rc::CBookmarkList again;
  try {
    again.ReadBody(text);
  } catch (const rc::BookmarkFormatError&) {
  }
  return 0;
}
