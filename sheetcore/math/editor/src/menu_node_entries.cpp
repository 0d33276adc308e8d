// The entries a node adds to an equation's context menu and the node commands they run.
#include <initializer_list>
#include <string_view>
#include <utility>

#include "platform/message_texts.h"
#include "resources/language_resources.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/equation_menus.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace menu_node_entries {

using eq_menu::kDefaultVariant;

constexpr unsigned kStandardMenu = 255;
constexpr unsigned kGraphMenu = 264;
constexpr unsigned kPolarGraphMenu = 265;
constexpr unsigned kIntegrationMenu = 267;
constexpr unsigned kOdeMenu = 282;
constexpr unsigned kTimesMenu = 286;
constexpr unsigned kDerivativeMenu = 297;
constexpr unsigned kDefinitionMenu = 298;
constexpr unsigned kGlobalMenu = 301;
constexpr unsigned kLocalMenu = 302;
constexpr unsigned kEqualsMenu = 303;
constexpr unsigned kDottedNameMenu = 310;
constexpr unsigned kSolverMenu = 312;
constexpr unsigned kPolyrootsMenu = 336;

constexpr uint32_t kAutomaticIntegration = 32923;
constexpr uint32_t kSolveAutomatic = 32928;
constexpr uint32_t kLaguerre = 32942;
constexpr uint32_t kCompanionMatrix = 32943;

int variant_of(const tree* t) { return static_cast<int>((t->attributes & nattr::ALT_DISPLAY) >> 19); }

void append_standard(ContextMenu& menu) {
  AddMenuToContextMenu(menu, kStandardMenu);
  menu.append_separator();
  menu.append(eq_menu::kProperties, Msg("CtxMenuProperties"));
}

// A template's entries with the node's variant checked (variant 1: `first`, 2: `second`,
// otherwise the default), then the standard entries.
void append_variants(ContextMenu& menu, const tree* t, unsigned resource, uint32_t first, uint32_t second) {
  ContextMenu variants;
  if (AddMenuToContextMenu(variants, resource)) {
    const int v = variant_of(t);
    variants.check(v == 1 ? first : v == 2 ? second : kDefaultVariant);
    for (ContextMenuItem& item : variants.items) menu.items.push_back(std::move(item));
    menu.append_separator();
  }
  append_standard(menu);
}

struct MethodEntry {
  uint32_t id;
  int value;
};
constexpr MethodEntry kSolveMethods[] = {{32926, 0}, {32925, 1}, {32929, 2}, {32930, 3}, {32924, 4}};
constexpr MethodEntry kOdeMethods[] = {{32933, 0}, {32934, 1}, {32998, 2}};
constexpr MethodEntry kOdeInterpolations[] = {{32936, 0}, {32937, 1}, {32938, 2}, {32939, 3}, {32940, 4}};
constexpr MethodEntry kIntegrationMethods[] = {{32918, 2}, {32919, 3}, {32920, 4}, {32921, 5}, {32917, 6}};
constexpr MethodEntry kTimesVariants[] = {{32966, 0}, {32948, 1}, {32944, 2}, {32949, 3},
                                          {32945, 4}, {32947, 5}, {32946, 6}, {32997, 7}};

template <size_t N>
void check_method(ContextMenu& menu, const MethodEntry (&table)[N], int value) {
  for (const MethodEntry& m : table)
    if (m.value == value) menu.check(m.id);
}

// A menu template appended with the current choice checked, then a separator.
template <typename Mark>
void append_marked(ContextMenu& menu, unsigned resource, Mark mark) {
  ContextMenu sub;
  if (!AddMenuToContextMenu(sub, resource)) return;
  mark(sub);
  for (ContextMenuItem& item : sub.items) menu.items.push_back(std::move(item));
  menu.append_separator();
}

void append_solver_options(ContextMenu& menu, tree* t) {
  if (t->has_solve_options())
    append_marked(menu, kSolverMenu, [&](ContextMenu& sub) {
      check_method(sub, kSolveMethods, static_cast<int>(t->options & 0x1F));
      if ((t->options & 0x1000) == 0) sub.check(kSolveAutomatic);
    });
  if (t->has_ode_options())
    append_marked(menu, kOdeMenu, [&](ContextMenu& sub) {
      check_method(sub, kOdeMethods, static_cast<int8_t>(t->options & 0xFF));
      check_method(sub, kOdeInterpolations, static_cast<int8_t>((t->options >> 8) & 0xFF));
    });
  if (t->has_polyroots_options()) {
    // An unset method is Laguerre's, and the node now says so.
    if (t->options != 2) t->options = 1;
    append_marked(menu, kPolyrootsMenu,
                  [&](ContextMenu& sub) { sub.check(t->options == 2 ? kCompanionMatrix : kLaguerre); });
  }
  append_standard(menu);
}

bool dotted_symbol(const tree* t) {
  return t->sym() && t->text != nullptr && std::string_view(t->text).find('.') != std::string_view::npos;
}

// The answer side of an evaluation or solve block offers the block's entries.
bool on_answer_side(tree* node) {
  if (node->NTYPE() == nw::GUI) return false;
  tree* root = node->rootNode();
  tree* top = root != nullptr ? root->top_math_node() : nullptr;
  if (top == nullptr) return false;
  const tree* answer = nullptr;
  if (top->NTYPE() == nw::COMPUTE && top->right != nullptr) answer = top->right->left;
  else if (top->NTYPE() == nw::SOLVE) answer = top->right;
  if (answer == nullptr) return false;
  for (const tree* n = node; n != nullptr; n = n->parent)
    if (n == answer) return true;
  return false;
}

int add_entries(tree* t, ContextMenu& menu, int special_mode) {
  while (t != nullptr) {
    switch (t->kind()) {
      case nk::NAME:
        if (special_mode == 0 && dotted_symbol(t)) {
          append_variants(menu, t, kDottedNameMenu, 32996, 32993);
          return 1;
        }
        if (t->has_solve_options() || t->has_ode_options() || t->has_polyroots_options()) {
          append_solver_options(menu, t);
          return 1;
        }
        break;
      case nk::GUI: {
        auto* item = dynamic_cast<EqItem*>(GetEqItem(t));
        if (item == nullptr) return 0;
        append_standard(menu);
        menu.append_separator();
        const size_t before = menu.items.size();
        item->add_to_context_menu(menu);
        if (menu.items.size() == before) menu.items.pop_back();
        return 1;
      }
      case nk::EROOT: append_standard(menu); return 1;
      case nk::DEFINE: append_variants(menu, t, kDefinitionMenu, 32967, 32968); return 1;
      case nk::PLOT: {
        append_standard(menu);
        if (t->options != 0) {  // the plot has a graph format
          menu.append_separator();
          AddMenuToContextMenu(menu, plot_graph_kind(t) != 0 ? kPolarGraphMenu : kGraphMenu);
        }
        return 1;
      }
      case nk::GLOBEQ: append_variants(menu, t, kGlobalMenu, 32967, 32974); return 1;
      case nk::LOOMWORK:
        if (component_inputs_count(t) > 0) {
          append_variants(menu, t, kDefinitionMenu, 32967, 32968);
        } else {
          append_standard(menu);
        }
        return 1;
      case nk::EQUALS: append_variants(menu, t, kEqualsMenu, 32967, 32977); return 1;
      case nk::LOCAL_ASSIGN: append_variants(menu, t, kLocalMenu, 32967, 32975); return 1;
      case nk::DERIVATIVE:
      case nk::NTH_DERIVATIVE: append_variants(menu, t, kDerivativeMenu, 137, 32965); return 1;
      case nk::INTEGRAL:
        append_marked(menu, kIntegrationMenu, [&](ContextMenu& sub) {
          if (t->options != 0) sub.check(kAutomaticIntegration);
          check_method(sub, kIntegrationMethods, t->option_value);
        });
        append_standard(menu);
        return 1;
      case nk::TIMES:
        append_marked(menu, kTimesMenu, [&](ContextMenu& sub) { check_method(sub, kTimesVariants, variant_of(t)); });
        append_standard(menu);
        return 1;
      default: break;
    }
    t = t->parent;
  }
  return 1;
}

bool in_list(uint32_t id, std::initializer_list<uint32_t> ids) {
  for (uint32_t i : ids)
    if (i == id) return true;
  return false;
}

// Whether a node of t's kind takes the command (a GUI node takes every one).
bool takes(const tree* t, uint32_t id) {
  switch (t->kind()) {
    case nk::NAME: return in_list(id, {32966, 32993, 32996});
    case nk::DEFINE:
    case nk::LOOMWORK: return id >= 32966 && id <= 32968;
    case nk::GLOBEQ: return in_list(id, {32966, 32967, 32974});
    case nk::LOCAL_ASSIGN: return in_list(id, {32966, 32967, 32975});
    case nk::DERIVATIVE:
    case nk::NTH_DERIVATIVE: return in_list(id, {137, 32965, 32966});
    case nk::TIMES: return (id >= 32944 && id <= 32949) || id == 32966 || id == 32997;
    case nk::EQUALS: return in_list(id, {32966, 32967, 32977});
    default: return false;
  }
}

}  // namespace menu_node_entries

int add_node_menu_entries(tree* node, ContextMenu& menu, int special_mode) {
  if (node == nullptr) return 0;
  while (node != nullptr && menu_node_entries::on_answer_side(node)) node = node->parent;
  return menu_node_entries::add_entries(node, menu, special_mode);
}

int node_menu_action(tree* node, uint32_t id) {
  for (tree* t = node; t != nullptr; t = t->parent) {
    if (t->kind() == nk::GUI) {
      auto* item = dynamic_cast<EqItem*>(GetEqItem(t));
      return item != nullptr && item->context_command(static_cast<int>(id)) != 0 ? 1 : 0;
    }
    if (menu_node_entries::takes(t, id) && t->OnCmdMsg(id, 0, nullptr) != 0) return 1;
  }
  return 0;
}
