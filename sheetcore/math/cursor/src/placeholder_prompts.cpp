// The status prompt of the placeholder at the cursor: found by walking up from the cursor to
// the first operator that says what its operand is for.
#include "sheetmath/edit_prompts.h"
#include "sheetmath/eq_editing.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/plot_sides.h"
#include "sheetmath/tree.h"

namespace {

constexpr int kAutoAncestors = 5;

// Whether `node` or one of its ancestors below the root is `target`.
bool in(const tree* node, const tree* target) {
  if (target == nullptr) return false;
  for (const tree* t = node; t != nullptr && t->kind() != nk::EROOT; t = t->parent)
    if (t == target) return true;
  return false;
}

// A limit filled in from the data: the node or one of its next five ancestors says so.
bool auto_filled(const tree* node) {
  const tree* t = node;
  for (int i = 0; i <= kAutoAncestors && t != nullptr; ++i, t = t->parent)
    if (t->tstAttr(nattr::AUTO_FILLED)) return true;
  return false;
}

// The limits and expression list of one side of a plot. A side laid out around its graph has
// the nested shape; an older side is read as (limits BIND(upper, lower), expressions).
struct PlotSideRoles {
  tree* upper = nullptr;
  tree* lower = nullptr;
  tree* list = nullptr;
  bool nested = false;
};

PlotSideRoles plot_side_roles(tree* side) {
  if (plot_side_nested(side)) {
    const PlotSideParts parts = plot_side_parts(side);
    return {parts.upper, parts.lower, parts.list, true};
  }
  tree* limits = side->left;
  return {limits != nullptr ? limits->left : nullptr, limits != nullptr ? limits->right : nullptr, side->right,
          false};
}

// Whether `parent` joins expressions of the list: a BIND of an older side; in a nested side the
// SEQUENCE or BIND links of the list itself (the side's own BIND holds the list, it joins none).
bool joins_list(const tree* parent, const PlotSideRoles& roles) {
  if (parent == nullptr) return false;
  if (!roles.nested) return parent->kind() == nk::BIND;
  return (parent->kind() == nk::BIND || parent->kind() == nk::SEQUENCE) && in(parent, roles.list);
}

}  // namespace

void eqEditing::forget_prompt() { clear_edit_prompt(); }

void eqEditing::notify_usr_of_stickiness() {
  tree* current = self().getCurrentNode();
  if (current == nullptr || current->parent == nullptr) return;
  // Inside a string every key is text, a quote or a parenthesis too: the prompt says how to
  // leave it.
  if (current->kind() == nk::STRING) {
    node_notify(current, EDIT_STRING);
    return;
  }
  tree* from = current;
  for (tree* x = current->parent; x != nullptr; from = x, x = x->parent) {
    const bool from_right = from->tstAttr(nattr::RIGHT_CHILD);
    int prompt = -1;
    switch (x->kind()) {
      case nk::SQRT:
      case nk::NTHROOT:
        prompt = EDIT_RAD;
        break;
      case nk::ABSVAL:
        prompt = EDIT_ABS;
        break;
      case nk::DIVIDE:
        prompt = from_right ? EDIT_DENOM : EDIT_NUMER;
        break;
      case nk::POWER:
        if (!from_right) return;
        prompt = EDIT_EXPON;
        break;
      case nk::SUBSCRIPT:
        if (!from_right) return;
        prompt = EDIT_SUBSC;
        break;
      case nk::OVALUE:
        if (!from_right) return;
        prompt = EDIT_UNIT;
        break;
      case nk::PLOT:
        notify_user_of_plot_placement(x, from_right ? 1 : 0);
        return;
      case nk::EROOT:
        prompt = PROMPT_NONE;
        break;
      default:
        continue;
    }
    node_notify(x, prompt);
    return;
  }
}

void eqEditing::notify_user_of_plot_placement(tree* plot, int from_right) {
  tree* current = self().getCurrentNode();
  if (plot == nullptr || current == nullptr) return;
  const bool polar = plot_graph_kind(plot) == 1;
  const bool left_polar = polar && from_right == 0;
  tree* group = from_right != 0 ? plot->right : plot->left;
  if (group == nullptr) return;
  const PlotSideRoles roles = plot_side_roles(group);
  int prompt = 0;
  if (in(current, roles.list)) {
    const bool first = current->kind() == nk::NULLO || !joins_list(current->parent, roles);
    if (!polar)
      prompt = first ? EDIT_XY_EXPR : EDIT_XY_NEXT_EXPR;
    else if (from_right == 0)
      prompt = first ? EDIT_POLAR_RAD_EXPR : EDIT_POLAR_NEXT_RAD_EXPR;
    else
      prompt = first ? EDIT_POLAR_ANG_EXPR : EDIT_POLAR_NEXT_ANG_EXPR;
  } else if (in(current, roles.lower)) {
    const int base = left_polar ? EDIT_POLAR_LB_DATA : EDIT_XY_LB_DATA;
    prompt = auto_filled(current) ? base : base + 1;
  } else if (!in(current, roles.upper)) {
    prompt = EDIT_PLOT_MARKER;
  } else {
    const int base = left_polar ? EDIT_POLAR_UB_DATA : EDIT_XY_UB_DATA;
    prompt = auto_filled(current) ? base : base + 1;
  }
  node_notify(current, prompt);
}
