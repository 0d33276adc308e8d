// The Properties entry of a component equation's own menu in the window opens the component's
// property sheet through the window, as Format's Component Properties does.
#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "desktop/tessary_view.h"
#include "fake_target.h"
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "test_control/scale_control.h"
#include "tree_text.h"
#include "view_fixture.h"

namespace {

using desk::testing::ViewFixture;

constexpr int kRegionProperties = 580;

// Records the equations whose component sheet the window was asked to show.
class SheetTarget final : public desk::testing::FakeTarget {
 public:
  bool component_properties_dialog(eqRegion& component_equation) override {
    sheets.push_back(&component_equation);
    return applies;
  }
  std::vector<eqRegion*> sheets;
  bool applies = true;
};

QAction* find_action(QMenu& menu, int id) {
  for (QAction* a : menu.actions()) {
    if (a->menu() != nullptr) {
      if (QAction* inner = find_action(*a->menu(), id)) return inner;
      continue;
    }
    bool known = false;
    if (!a->isSeparator() && a->data().toInt(&known) == id && known) return a;
  }
  return nullptr;
}

class ComponentMenuProperties : public ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    doc = std::make_unique<CTessaryDoc>(true, true);
    docDocument& core = *doc->core();
    component = add_equation(core, 40, "_");
    ASSERT_TRUE(component->make_component_from_expression(PROGID_TestScaleControl))
        << "the test control's module is not registered";
    ASSERT_NE(component->component_control_item(), nullptr);
    plain = add_equation(core, 200, "(DEFINE x 3)");
    view = std::make_unique<CTessaryView>(doc.get());
    view->set_command_target(&target);
    view->resize(800, 600);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  }
  void TearDown() override {
    view.reset();
    doc.reset();
    ViewFixture::TearDown();
  }
  static eqRegion* add_equation(docDocument& core, int y, const char* text) {
    auto* eq = RegionObj<eqRegion>::create();
    eq->set_expression(tree_text::parse_tree(text));
    eq->setBox(shpBox(60, y, 160, y + 10, 60, y));
    core.insert_region(eq, 1, true, false);
    return eq;
  }
  // The menu the view makes over the equation's top node (the control of a component), with
  // the region current and laid out.
  std::unique_ptr<QMenu> menu_over(eqRegion* eq) {
    doc->core()->set_current_region(eq);
    view->refresh();
    tree* top = eq->topNode();
    tree* node = top != nullptr && top->kind() == nk::LOOMWORK ? component_gui_node(top) : top;
    if (node == nullptr || !QTest::qWaitFor([&] { return node->box.right() > node->box.left(); })) return nullptr;
    const shpPoint centre{(node->box.left() + node->box.right()) / 2, (node->box.top() + node->box.bottom()) / 2};
    const shpPoint p = view->core_view().doc_to_window(centre + eq->getBox().UL());
    return view->make_context_menu(QPoint(p.x, p.y));
  }

  SheetTarget target;
  std::unique_ptr<CTessaryDoc> doc;
  std::unique_ptr<CTessaryView> view;
  eqRegion* component = nullptr;
  eqRegion* plain = nullptr;
};

TEST_F(ComponentMenuProperties, PropertiesOnAComponentOpensItsSheetThroughTheWindow) {
  std::unique_ptr<QMenu> menu = menu_over(component);
  ASSERT_NE(menu, nullptr);
  QAction* properties = find_action(*menu, kRegionProperties);
  ASSERT_NE(properties, nullptr);
  ASSERT_TRUE(properties->isEnabled());
  doc->core()->document_changed(0);
  properties->trigger();
  ASSERT_EQ(target.sheets.size(), 1u);
  EXPECT_EQ(target.sheets.front(), component);
  // An applied sheet leaves the worksheet to be saved again.
  EXPECT_TRUE(doc->core()->is_changed());
}

TEST_F(ComponentMenuProperties, ACancelledSheetLeavesTheWorksheetUnchanged) {
  target.applies = false;
  std::unique_ptr<QMenu> menu = menu_over(component);
  ASSERT_NE(menu, nullptr);
  QAction* properties = find_action(*menu, kRegionProperties);
  ASSERT_NE(properties, nullptr);
  doc->core()->document_changed(0);
  properties->trigger();
  EXPECT_EQ(target.sheets.size(), 1u);
  EXPECT_FALSE(doc->core()->is_changed());
}

TEST_F(ComponentMenuProperties, AnEquationWithoutAComponentKeepsItsOwnProperties) {
  std::unique_ptr<QMenu> menu = menu_over(plain);
  ASSERT_NE(menu, nullptr);
  if (QAction* properties = find_action(*menu, kRegionProperties)) properties->trigger();
  EXPECT_TRUE(target.sheets.empty());
}

}  // namespace
