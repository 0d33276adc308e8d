#include "sheet_testing/worksheet_regions.h"
#include "lwfc/control_interfaces.h"

#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree_services.h"
#include "tree_print.h"
#include "tree_text.h"

namespace sheet_testing {

eqRegion* add_equation(docDocument& doc, int y, std::string_view tree_text, int x,
                       bool compute) {
  auto* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree(std::string(tree_text).c_str()));
  eq->setBox(shpBox(x, y, x + 100, y + 10, x, y));
  doc.insert_region(eq, 1, compute, false);
  return eq;
}

eqRegion* add_component(docDocument& doc, CTessaryDoc& framework, int y,
                        std::string_view outputs, std::string_view inputs, CLWItem* control,
                        int width, int flags) {
  auto* eq = RegionObj<eqRegion>::create();
  const std::string text =
      "(LOOMWORK " + std::string(outputs) + " (BIND GUIPLACE " + std::string(inputs) + "))";
  eq->set_expression(tree_text::parse_tree(text.c_str()));
  eq->expression()->count |= flags;
  tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
  gui->ConvertToGUINode();
  auto* item = new CLWEqItem(eq, gui, &framework, 1);
  item->create_component(control->class_name().c_str(), control);
  item->add_ref();
  SetEqItem(gui, item);
  eq->setBox(shpBox(0, y, width, y + 50, 0, y + 20));
  doc.insert_region(eq, 1, true, false);
  return eq;
}

std::string shown_answer(const eqRegion* eq, std::string_view none) {
  const tree* top = eq != nullptr ? eq->topNode() : nullptr;
  const tree* value = top != nullptr ? top->right : nullptr;
  const tree* display = value != nullptr && value->NTYPE() == nw::OVALUE ? value->left : nullptr;
  return display != nullptr && display->NTYPE() == nw::ODISP ? print_tree(display->left)
                                                              : std::string(none);
}

std::string last_answer(const docDocument& doc, std::string_view none) {
  docRegion* last = doc.last_region();
  return shown_answer(last != nullptr ? last->castToEq() : nullptr, none);
}

std::string error_text(eqRegion* eq) {
  const void* owner = nullptr;
  const char* text = nullptr;
  int x = 0, y = 0;
  return eq->erron() && eq->getErrorInfo(owner, text, x, y) && text != nullptr ? text : "";
}

CLWEqItem* component_item(const eqRegion* eq) {
  tree* top = eq != nullptr ? eq->expression() : nullptr;
  if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
  return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
}

ILWObject* hosted_object(const CLWEqItem* item) {
  if (item == nullptr || item->component_item() == nullptr || item->component_item()->control() == nullptr)
    return nullptr;
  void* found = nullptr;
  if (FAILED(item->component_item()->control()->QueryInterface(ILWObject::iid, &found)) || found == nullptr)
    return nullptr;
  auto* object = static_cast<ILWObject*>(found);
  object->Release();  // the item keeps the control
  return object;
}

std::vector<eqRegion*> equations(const docDocument& doc) {
  std::vector<eqRegion*> out;
  for (docRegion* r = doc.first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) out.push_back(eq);
  return out;
}

}  // namespace sheet_testing
