#include "sheetmath/tree_names.h"

#include "names/local_names.h"
#include "sheetmath/tree.h"

std::string TranslateEnglish(const tree* node, bool to_local) {
  if (!node) return {};
  const std::string text = node->text_or_empty();
  if (node->kind() != nk::NAME) return text;
  uint32_t category = 0x6800;
  tree* self = const_cast<tree*>(node);
  if (self->rootNode()->top_math_node() == node) category = 0x6000;
  else if (node->parent && node->parent->NTYPE() == nw::PAIR && node->parent->left == node)
    category = 0x47FF;
  return to_local ? to_local_name(text.c_str(), category) : to_english_name(text.c_str(), category);
}

std::string mangled_name(const tree* node) {
  if (!node || !node->is_identifier()) return {};
  std::string name = TranslateEnglish(node, false);
  if (node->font_style != 0) name = "_FONT_" + std::to_string(node->font_style) + "_" + name;
  return name;
}
