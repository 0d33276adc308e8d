// The table of OpenGL entries that command nodes name.
#include <cstring>
#include <iterator>

#include "graphics/gl_entries.h"

namespace {

constexpr int word_count(const char* kinds) {
  int n = 0;
  while (kinds[n] != '\0') ++n;
  return n;
}

constexpr GlEntryInfo kEntries[] = {
#define GL_ENTRY_ROW(code, name, kinds) {GlEntry::name, #name, kinds, word_count(kinds)},
    GL_ENTRY_TABLE(GL_ENTRY_ROW)
#undef GL_ENTRY_ROW
};
constexpr int64_t kFirstCode = 2;

}  // namespace

const GlEntryInfo* gl_entry_info(int64_t code) {
  const int64_t k = code - kFirstCode;
  if (k < 0 || k >= static_cast<int64_t>(std::size(kEntries))) return nullptr;
  return &kEntries[k];
}

const GlEntryInfo& gl_entry_info(GlEntry entry) { return *gl_entry_info(static_cast<int64_t>(entry)); }
