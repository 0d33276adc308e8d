// Whole trees through the archive: the shape of a tree read is checked before anything walks
// it, the conversions that move nodes run on the checked tree, and a refused tree is freed.
#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "sheetcore/class_catalogue.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_names.h"
#include "sheetmath/tree_services.h"
#include "sheetmath/tree_shape.h"
#include "tree_scope.h"
#include "treeserial/tree_serial.h"

TS_IMPLEMENT_CATALOGUED(breakpointState, tsObject, 0);
TS_IMPLEMENT_CATALOGUED_NAMED(Serial_DisplayNode, "Serial_DisplayNode", tsObject, 0, false);

void breakpointState::read(tsArchive& ar, uint16_t) { ar >> state; }
void breakpointState::write(tsArchive& ar, uint16_t) const { ar << state; }

void Serial_DisplayNode::read(tsArchive& ar, uint16_t) {
  int flag = 0;
  ar.Read_Bits(flag);
  spreadsheet = flag != 0;
  if (!spreadsheet) return;
  uint32_t word = 0, zero1 = 0, zero2 = 0;
  int32_t w = 0, h = 0;
  ar >> word >> zero1 >> zero2 >> w >> h;
  value_word = word;
}

void Serial_DisplayNode::write(tsArchive& ar, uint16_t) const {
  ar.Write_Bits(spreadsheet);
  if (spreadsheet) ar << value_word << uint32_t{0} << uint32_t{0} << int32_t{336} << int32_t{336};
}

TreeReadScope*& current_tree_read() {
  thread_local TreeReadScope* scope = nullptr;
  return scope;
}

TreeWriteScope*& current_tree_write() {
  thread_local TreeWriteScope* scope = nullptr;
  return scope;
}

void free_read_node(tree* node) {
  delete[] node->text;
  node->text = nullptr;
  delete node;
}

namespace {

std::array<NodeObjectBinding, 3>& bindings() {
  static std::array<NodeObjectBinding, 3> table;
  return table;
}

template <class Scope>
class ScopeGuard {
 public:
  ScopeGuard(Scope*& slot, Scope& scope) : m_slot(slot), m_scope(scope) {
    scope.previous = slot;
    slot = &scope;
  }
  ~ScopeGuard() { m_slot = m_scope.previous; }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

 private:
  Scope*& m_slot;
  Scope& m_scope;
};

void free_all(const std::vector<tree*>& nodes) {
  for (tree* n : nodes) free_read_node(n);
}

// Pre-order list of the tree below `root`; false when a node is reached twice, was not read in
// this scope, has an operand on a side its kind has none or lacks one its kind needs. Parent
// links are set from the operand links.
bool checked_order(tree* root, const std::unordered_set<tree*>& read, std::vector<tree*>& order) {
  std::unordered_set<tree*> seen;
  std::vector<tree*> stack{root};
  root->parent = nullptr;
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    if (read.count(n) == 0 || !seen.insert(n).second) return false;
    // Writers store operands only on the sides the kind has them (an error wrapper's left link
    // is not its own and is never stored).
    if (!operands_fit_kind(*n, n->left, n->right)) return false;
    order.push_back(n);
    for (tree* child : {n->right, n->left}) {
      if (child == nullptr) continue;
      child->parent = n;
      stack.push_back(child);
    }
  }
  return true;
}

// An evaluation read with a vertical stack as its answer keeps no answer.
// All are detached before any goes, since one may lie inside another.
void drop_stacked_answers(const std::vector<tree*>& order, const std::function<void(tree*)>& keep) {
  std::vector<tree*> dropped;
  for (tree* n : order) {
    if (n->NTYPE() != nw::COMPUTE || n->right == nullptr || n->right->NTYPE() != nw::VSTACK) continue;
    dropped.push_back(n->right);
    n->right->parent = nullptr;
    n->right = nullptr;
  }
  for (tree* d : dropped) {
    if (keep)
      keep(d);
    else
      selltree(d);
  }
}

// Schema 7 trees lack the operator holder between an answer's display node and its GUI node.
void insert_component_holders(const std::vector<tree*>& order) {
  for (tree* c : order) {
    if (c->NTYPE() != nw::COMPUTE) continue;
    tree* ovalue = c->right;
    tree* odisp = ovalue != nullptr && ovalue->NTYPE() == nw::OVALUE ? ovalue->left : nullptr;
    tree* gui = odisp != nullptr && odisp->NTYPE() == nw::ODISP ? odisp->right : nullptr;
    if (gui == nullptr || gui->NTYPE() != nw::GUI) continue;
    tree* holder = buynode(nw::OPHOLDER);
    tree* empty = buynullo();
    if (holder == nullptr || empty == nullptr) {
      delete holder;
      delete empty;
      throw tsSerialException(tsSerialException::SHORT_READ);
    }
    gui->clrAttr(nattr::LEFT_CHILD | nattr::RIGHT_CHILD);
    holder->hangLeft(gui);
    holder->hangRight(empty);
    odisp->hangRight(holder);
  }
}

void convert_read_tree(tree* root, uint16_t version, uint16_t schema,
                       const std::function<void(tree*)>& keep) {
  drop_stacked_answers(subtree_nodes(root), keep);
  if (schema == 7) insert_component_holders(subtree_nodes(root));
  for (tree* n : subtree_nodes(root)) {
    if (version <= 30899 && n->NTYPE() == nw::OPHOLDER && schema != 7) {
      tree::SetNType(*n, nw::TIMES);
      SetAltAttributes(n, 1);
    }
    // Worksheets saved before hold the brackets their layout made round such operands
    // without their closing.
    close_operand_bracket(n);
    if (n->kind() == nk::NAME && n->text != nullptr) {
      const std::string local = TranslateEnglish(n, true);
      if (local != n->text) set_node_text(n, local.c_str());
    }
  }
}

long tree_depth(const tree* root) {
  long deepest = 0;
  std::vector<std::pair<const tree*, long>> stack{{root, 1}};
  while (!stack.empty()) {
    auto [n, d] = stack.back();
    stack.pop_back();
    if (d > deepest) deepest = d;
    if (d > kMaxSerialTreeDepth) return d;
    if (n->left != nullptr) stack.emplace_back(n->left, d + 1);
    if (n->right != nullptr) stack.emplace_back(n->right, d + 1);
  }
  return deepest;
}

}  // namespace

void set_node_object_binding(NodeObject which, NodeObjectBinding binding) {
  bindings()[static_cast<size_t>(which)] = std::move(binding);
}

void reset_node_object_bindings() { bindings() = {}; }

const NodeObjectBinding& node_object_binding(NodeObject which) {
  return bindings()[static_cast<size_t>(which)];
}

void write_tree(tsArchive& ar, const tree* root) {
  if (root != nullptr && tree_depth(root) > kMaxSerialTreeDepth) throw tsSerialException(TREE_MALFORMED);
  TreeWriteScope scope;
  scope.root = root;
  ScopeGuard<TreeWriteScope> guard(current_tree_write(), scope);
  ar << static_cast<const tsObject*>(root);
}

tree* read_tree(tsArchive& ar, const std::function<void(tree*)>& keep_dropped) {
  TreeReadScope scope;
  tree* root = nullptr;
  {
    ScopeGuard<TreeReadScope> guard(current_tree_read(), scope);
    try {
      root = static_cast<tree*>(ar.ReadObject(&tree::tsclasstree));
    } catch (...) {
      free_all(scope.done);
      throw;
    }
  }
  if (root == nullptr) {
    free_all(scope.done);
    return nullptr;
  }
  const std::unordered_set<tree*> read(scope.done.begin(), scope.done.end());
  std::vector<tree*> order;
  // Every node read must be part of the tree exactly once (a stored parent of the top node
  // that is not null makes one more).
  if (!checked_order(root, read, order) || order.size() != scope.done.size()) {
    free_all(scope.done);
    throw tsSerialException(TREE_MALFORMED);
  }
  try {
    convert_read_tree(root, scope.version, scope.schema, keep_dropped);
  } catch (...) {
    selltree(root);
    throw;
  }
  return root;
}

std::vector<tree*> subtree_nodes(tree* root) {
  std::vector<tree*> order;
  std::vector<tree*> stack{root};
  while (!stack.empty()) {
    tree* n = stack.back();
    stack.pop_back();
    order.push_back(n);
    if (n->right != nullptr) stack.push_back(n->right);
    if (n->left != nullptr) stack.push_back(n->left);
  }
  return order;
}
