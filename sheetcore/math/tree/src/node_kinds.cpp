#include "sheetmath/node_kinds.h"

namespace {
struct KindRow {
  uint32_t word;
  const char* keyword;
};
constexpr KindRow kKinds[NODE_KIND_COUNT] = {
#define TS_NODE_KIND(index, word, keyword, name) {word, keyword},
#include "sheetmath/node_kinds.def"
#undef TS_NODE_KIND
};
}  // namespace

uint32_t node_word_of_kind(int kind) {
  return kind >= 0 && kind < NODE_KIND_COUNT ? kKinds[kind].word : 0;
}

const char* node_kind_keyword(int kind) {
  return kind >= 0 && kind < NODE_KIND_COUNT ? kKinds[kind].keyword : "";
}

const char* node_type_name(uint32_t word) { return node_kind_keyword(kind_of(word)); }
