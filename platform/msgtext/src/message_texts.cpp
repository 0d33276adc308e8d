#include "platform/message_texts.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

struct MessageText {
  const char* key;
  const char* text;
};

constexpr MessageText kTexts[] = {
#define X(key, text) {key, text},
#include "message_texts.def"
#undef X
};

constexpr bool keys_sorted() {
  for (size_t i = 1; i < std::size(kTexts); ++i)
    if (!(std::string_view(kTexts[i - 1].key) < std::string_view(kTexts[i].key))) return false;
  return true;
}
static_assert(keys_sorted(), "message_texts.def must list its keys in byte order");

const MessageText* find(const char* key) {
  if (key == nullptr) return nullptr;
  const auto* it = std::lower_bound(std::begin(kTexts), std::end(kTexts), key,
                                    [](const MessageText& m, const char* k) { return std::strcmp(m.key, k) < 0; });
  return it != std::end(kTexts) && std::strcmp(it->key, key) == 0 ? it : nullptr;
}

}  // namespace

bool InTable(const char* key) { return find(key) != nullptr; }

const char* Msg(const char* key) {
  const MessageText* m = find(key);
  return m ? m->text : (key ? key : "");
}

bool MessageAt(unsigned long index, const char** key, const char** text) {
  if (index >= std::size(kTexts)) return false;
  if (key != nullptr) *key = kTexts[index].key;
  if (text != nullptr) *text = kTexts[index].text;
  return true;
}
