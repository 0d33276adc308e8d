// An equation's context menu: the entries of the node under the mouse and the region's own
// (evaluation on or off, optimisation and its result's popup, component placeholders), and the
// actions they run.
#include "resources/language_resources.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/equation_menus.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace menu_region {

constexpr unsigned kErrorMenu = 293;
constexpr unsigned kEnableEvaluation = 1024;
constexpr unsigned kDisableEvaluation = 1025;
constexpr unsigned kHidePlaceholdersText = 14600;
constexpr unsigned kShowPlaceholdersText = 14601;
constexpr unsigned kOptimiseText = 40001;
constexpr unsigned kShowOptimisedText = 40002;

void append_string(ContextMenu& menu, uint32_t command, unsigned string_id) {
  if (const char* text = load_string_resource(string_id)) menu.append(command, text);
}

tree* enclosing_component(tree* node) {
  for (tree* t = node; t != nullptr; t = t->parent)
    if (t->kind() == nk::LOOMWORK) return t;
  return nullptr;
}

}  // namespace menu_region

tree* eqRegion::node_at(const shpPoint& point) {
  const shpPoint p = point - getBox().UL();
  return findnode(get_eqn(), p.y, p.x, nullptr, nullptr, 0, 1);
}

int eqRegion::AddToContextMenu(ContextMenu& menu, const shpPoint& point) {
  tree* node = node_at(point);
  if (node == nullptr) return 0;
  if (node_in_error_subexpression(node) != 0 && AddMenuToContextMenu(menu, menu_region::kErrorMenu))
    menu.append_separator();
  add_node_menu_entries(node, menu, get_special_mode());
  if (const tree* component = menu_region::enclosing_component(node)) {
    menu.append_separator();
    const bool hidden =
        (component->count & (component_flags::INPUTS_HIDDEN | component_flags::OUTPUTS_HIDDEN)) != 0;
    menu_region::append_string(menu, eq_menu::kTogglePlaceholders,
                               hidden ? menu_region::kShowPlaceholdersText : menu_region::kHidePlaceholdersText);
  }
  menu.append_separator();
  menu_region::append_string(menu, eq_menu::kToggleEvaluation,
                             get_inhibit() != 0 ? menu_region::kEnableEvaluation : menu_region::kDisableEvaluation);
  const tree* top = get_eqn()->top_math_node();
  const docDocumentView* view = docDocumentView::current_view();
  if (top != nullptr && (top->NTYPE() == nw::DEFINE || top->NTYPE() == nw::GLOBEQ) && document() != nullptr &&
      document()->current_region() == this && view != nullptr && view->document() == document()) {
    menu_region::append_string(menu, eq_menu::kOptimise, menu_region::kOptimiseText);
    if (should_optimize()) menu.check(eq_menu::kOptimise);
    if (optimized_result() != nullptr)
      menu_region::append_string(menu, eq_menu::kShowOptimised, menu_region::kShowOptimisedText);
  }
  return 1;
}

int eqRegion::DoContextMenuAction(uint16_t id, const shpPoint& point) {
  if (tree* node = node_at(point); node != nullptr && node_menu_action(node, id) != 0) {
    pack_and_invalidate(0);
    if (document() != nullptr) document()->document_changed(1);
    return 1;
  }
  docDocument* doc = document();
  switch (id) {
    case 48:
    case 32862: return 1;
    case eq_menu::kToggleEvaluation:
      Toggle();
      if (doc != nullptr) {
        doc->document_changed(1);
        doc->UpdateAllViews(HINT_RESULTS);
      }
      return 1;
    case eq_menu::kShowOptimised:
      // Shown, but the command counts as not handled.
      show_popup();
      return 0;
    case eq_menu::kTogglePlaceholders:
      TogglePlaceHolders();
      if (doc != nullptr) doc->document_changed(1);
      return 1;
    case eq_menu::kOptimise:
      should_optimize(!should_optimize());
      if (doc != nullptr) {
        doc->document_changed(1);
        doc->UpdateAllViews(HINT_RESULTS);
      }
      return 1;
    case eq_menu::kTraceError: return 1;  // the error-trace dialog is the window's
    default: return 0;
  }
}
