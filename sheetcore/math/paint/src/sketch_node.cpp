#include "sheetmath/sketch_node.h"

#include <cstring>

#include "records/block_pool.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace sketch {

tree* top_sketch_node(tree* root) {
  tree* n = root;
  while (n && (n->NTYPE() == nw::EROOT || n->type == nw::SERROR || n->type == nw::NERROR)) n = n->right;
  return n && n->NTYPE() == nw::SKETCH ? n : nullptr;
}

bool sketch_node_format(const tree* sketch, Format* out, Grid grid) {
  return sketch && sketch->text && parse_sketch_format(sketch->text, out, grid);
}

bool apply_sketch_description(tree* sketch, const char* description, Grid grid) {
  if (!sketch) return false;
  char* text = sketch_format_from_description(description, grid);
  if (!text) return false;
  set_node_text(sketch, text);
  pool_free(text, FORMAT_BLOCK_SIZE);
  return true;
}

bool resize_sketch_node(tree* sketch, int width, int height, bool clear, Grid grid) {
  if (!sketch || !sketch->text) return false;
  char block[FORMAT_BLOCK_SIZE] = {};
  if (std::strlen(sketch->text) >= sizeof block) return false;
  std::strcpy(block, sketch->text);
  if (!resize_sketch_format(block, width, height, clear, grid)) return false;
  set_node_text(sketch, block);
  return true;
}

}  // namespace sketch
