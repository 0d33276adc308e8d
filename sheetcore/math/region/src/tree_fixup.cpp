// Repairs made to a tree before it is sent. With the "EquationAudit" preference on, a sum or
// difference standing as an operand of a product or factorial without brackets gets them, and
// the region is highlighted so that the repaired equation stands out.
#include <cstdlib>
#include <optional>
#include <vector>

#include "settings/app_profile.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

std::optional<bool> g_audit;

bool needs_brackets(const tree* parent, const tree* operand) {
  if (operand == nullptr) return false;
  const uint32_t p = parent->NTYPE();
  const uint32_t o = operand->NTYPE();
  return (p == nw::TIMES || p == nw::FACTORIAL) && (o == nw::PLUS || o == nw::MINUS) &&
         precedence_of(operand->type) < precedence_of(parent->type);
}

}  // namespace

bool equation_audit_on() {
  if (!g_audit) g_audit = std::atoi(GetProfileString("Preferences", "EquationAudit", "0").c_str()) != 0;
  return *g_audit;
}

void set_equation_audit(std::optional<bool> on) { g_audit = on; }

void eqRegion::tree_fixup() {
  // Without the audit, precedence repair belongs to the tree services.
  if (!equation_audit_on()) return;
  tree* top = topNode();
  if (top == nullptr) return;
  std::vector<tree*> wrong;
  std::vector<tree*> stack{top};
  while (!stack.empty()) {
    tree* t = stack.back();
    stack.pop_back();
    for (tree* c : {t->left, t->right}) {
      if (c == nullptr) continue;
      if (needs_brackets(t, c)) wrong.push_back(c);
      stack.push_back(c);
    }
  }
  for (tree* operand : wrong) {
    tree* parens = buynode(CLOSED_PARENS);
    if (parens == nullptr) return;
    tree* parent = operand->parent;
    if (parent->left == operand)
      parent->hangLeft(parens);
    else
      parent->hangRight(parens);
    parens->hangRight(operand);
  }
  if (wrong.empty()) return;
  SetFlag(0x8, 0x8);
  set_local_background_color(tsryRGBcolor(255, 192, 203));
}
