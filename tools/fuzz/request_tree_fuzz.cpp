// Trees into requests: trees of every node kind built from the input bytes (missing operands,
// open brackets, matrices with any sizes, deep nesting) translate in both modes without a
// crash, and every location tag names a node of the tree or is 0.
// The collector is created through its ProgID: run with TESSARY_HOME set to the build home.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_collector.h"
#include "sheetmath/node_handles.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_to_cell.h"

namespace {

const char* const kNames[] = {"x", "12", "1Ch", "_a", "3M", "\"s\"", "root", "find", "polyroots",
                              "sin", "log", "1x", "-y", "WRITEPRN", "if", ".5"};

struct Builder {
  const uint8_t* p;
  const uint8_t* end;
  int nodes = 0;
  int next() { return p < end ? *p++ : -1; }

  tree* build(int depth) {
    const int b = next();
    if (b < 0 || nodes > 20000) return nullptr;
    ++nodes;
    if (b >= 0xF0 || depth > 3000) {
      const char* name = kNames[b & 15];
      return name[0] == '"' ? buytextnode(nw::STRING, name) : buyname(name);
    }
    if (b == 0xEF) return nullptr;  // a missing operand
    const int kind = b % NODE_KIND_COUNT;
    uint32_t word = node_word_of_kind(kind);
    if (word == 0) word = nw::NULLO;
    if (b & 0x80) word |= STICKY_CLOSED;  // closed brackets and operators
    tree* n = buynode(word);
    if (kind == nk::INARRAY) {
      n->count = (next() & 7) - 1;
      set_matrix_columns(n, (next() & 7) - 1);
    }
    // An error wrapper's options hold its owned message, never flags, and its left link points
    // into its own right subtree (not owned).
    const bool wrapper = n->NTYPE() == nw::SERROR || n->NTYPE() == nw::NERROR;
    // A plot's or surface's options hold its owned format or data record.
    const bool owns_options = wrapper || n->NTYPE() == nw::PLOT || n->NTYPE() == nw::SURFACE;
    const uint32_t options = static_cast<uint32_t>(next() & 3);
    if (!owns_options) n->options = options;
    tree* left = build(depth + 1);
    if (wrapper) {
      selltree(left);
      left = nullptr;
    }
    n->hangLeft(left);
    n->hangRight(build(depth + 1));
    if (wrapper) n->left = n->right;
    return n;
  }
};

bool tags_in_tree(const sAnyval* v, const NodeHandleTable& handles, const tree* root, int depth) {
  if (!v || depth > 100000) return true;
  auto named = [&](int32_t tag) { return tag == 0 || handles.node_for(tag, root) != nullptr || depth > 1400; };
  switch (v->type) {
    case List: {
      const auto* l = reinterpret_cast<const sList*>(v);
      if (!named(l->_error)) return false;
      for (const sCons* c = l->_list; c; c = c->_tl)
        if (!tags_in_tree(c->_hd, handles, root, depth + 1)) return false;
      return true;
    }
    case Id: return named(reinterpret_cast<const sIdentifier*>(v)->_error);
    default: return true;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ItsAllocator* gc = fuzz::collector();
  Builder b{data, data + size};
  tree* root = buynode(CLOSED_EROOT);
  root->hangRight(b.build(0));
  for (int content = 0; content < 2; ++content) {
    NodeHandleTable handles;
    TranslationSettings settings;
    settings.handles = &handles;
    settings.engine_version = content ? 10 : (size % 2 ? 9 : 10);
    TreeToCellTranslator* t = TreeToCellTranslator::make(gc, root, settings, 0, content != 0);
    if (!t) fuzz::fail("no translator");
    if (!tags_in_tree(reinterpret_cast<const sAnyval*>(t->result()), handles, root, 0))
      fuzz::fail("a tag names no node of the tree");
    t->Release();
  }
  selltree(root);
  return 0;
}
