#include "sheetmath/chem_var_table.h"

#include <atomic>
#include <cstring>

#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {
std::atomic<int> g_chem_counter{0};
}

void reset_chem_var_counter() { g_chem_counter = 0; }

bool trees_equal(const tree* a, const tree* b) {
  std::vector<std::pair<const tree*, const tree*>> stack{{a, b}};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    if (x->NTYPE() != y->NTYPE() || x->options != y->options || x->font_style != y->font_style)
      return false;
    if (std::strcmp(x->text_or_empty(), y->text_or_empty()) != 0) return false;
    stack.emplace_back(x->left, y->left);
    stack.emplace_back(x->right, y->right);
  }
  return true;
}

ChemVarTable::~ChemVarTable() {
  for (auto& e : entries_) selltree(e.first);
}

std::string ChemVarTable::name_for_tree(const tree* node) {
  for (auto& e : entries_)
    if (trees_equal(e.first, node)) return e.second;
  tree* copy = copytree(node);
  if (!copy) return "-chem_var_";
  copy->parent = nullptr;
  std::string name = "-chem_var_" + std::to_string(g_chem_counter++);
  entries_.emplace_back(copy, name);
  return name;
}

const tree* ChemVarTable::tree_for_name(const std::string& name) const {
  for (auto& e : entries_)
    if (e.second == name) return e.first;
  return nullptr;
}
