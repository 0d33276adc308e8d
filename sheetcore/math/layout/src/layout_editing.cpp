// Whether a tree looks different while its region is being edited (its cached picture is then
// dropped when the region is entered or left).
#include <cstring>
#include <vector>

#include "display/display_format.h"
#include "layout_support.h"
#include "sheetmath/layout.h"

namespace {

constexpr uint32_t ALT_ON = 0x80000;
constexpr uint32_t ALT_OFF = 0x100000;

bool alternative_symbol(const tree* n, const DisplayFormat& f) {
  if (n->tstAttr(ALT_ON)) return true;
  if (n->tstAttr(ALT_OFF)) return false;
  switch (n->NTYPE()) {
    case nw::DEFINE: return f.define_is_equals;
    case nw::GLOBEQ: return f.globeq_is_equals;
    default: return f.constraint_is_equals;
  }
}

bool multiplication_depends(const tree* n, const DisplayFormat& f) {
  int code = n->MakeAltDisplayCode();
  if (!code) code = f.mult_style;
  if (code > 3) return false;
  if (code != 1) return true;
  return !(IsNumber(n->left) && IsNumber(n->right)) && !is(n->right, nw::UMINUS);
}

bool node_depends(const tree* n, int special_mode, const DisplayFormat& f) {
  switch (n->NTYPE()) {
    case nw::NULLO:
      return is(n->parent, nw::COMPUTE) || is(n->parent, nw::OVALUE);
    case nw::NAME: {
      const char* t = n->text_or_empty();
      if (std::strcmp(t, "1i") == 0 || std::strcmp(t, "1j") == 0) return true;
      return special_mode == 0 && std::strchr(t, '.') != nullptr;
    }
    case nw::LOCAL_ASSIGN: case nw::PLOT: case nw::SKETCH: case nw::LOOMWORK:
      return true;
    case nw::TIMES:
      return multiplication_depends(n, f);
    case nw::DEFINE: case nw::GLOBEQ: case nw::EQUALS:
      return alternative_symbol(n, f);
    case nw::LIST:
      return !is(n->parent, nw::LIST) && is(n->right, nw::NULLO);
    default:
      return false;
  }
}

}  // namespace

bool tree_display_depends_on_editing(const tree* root, int special_mode, const DisplayFormat& defaults) {
  std::vector<const tree*> todo;
  if (root) todo.push_back(root);
  while (!todo.empty()) {
    const tree* n = todo.back();
    todo.pop_back();
    if (node_depends(n, special_mode, defaults)) return true;
    if ((n->type & HAS_LEFT_OPERAND) && n->left) todo.push_back(n->left);
    if ((n->type & HAS_RIGHT_OPERAND) && n->right) todo.push_back(n->right);
  }
  return false;
}
