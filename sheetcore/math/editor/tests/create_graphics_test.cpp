// Graphics made from the expression being edited: a 2-D graph around it, and picture, 3-D plot
// and other component equations with it as their input, which save and open again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor_fixture.h"
#include "resources/language_resources.h"
#include "sheetcore/application_host.h"
#include "sheetcore/archive_file.h"
#include "sheetcore/class_catalogue.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/equation_menus.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/tree_services.h"

namespace {

// A window layer whose control factory can refuse every class.
class RefusingHost final : public HeadlessApplicationHost, public ComponentItemMaker {
 public:
  RefusingHost() : previous_(attach_application_host(this)) {}
  ~RefusingHost() override { attach_application_host(previous_); }
  ComponentItemMaker* component_items() override { return this; }
  CLWItem* make(FrameworkDocument*, const char*, shpPoint) override { return nullptr; }

 private:
  ApplicationHost* previous_;
};

// A window layer whose control factory makes stand-ins of every class, whatever modules the
// build registry holds.
class StandInHost final : public HeadlessApplicationHost, public ComponentItemMaker {
 public:
  StandInHost() : previous_(attach_application_host(this)) {}
  ~StandInHost() override { attach_application_host(previous_); }
  ComponentItemMaker* component_items() override { return this; }
  CLWItem* make(FrameworkDocument*, const char* class_name, shpPoint) override {
    return new CLWItem(class_name, shpPoint(64, 48), 1, 1);
  }

 private:
  ApplicationHost* previous_;
};

class Graphics : public EditorTest {
 protected:
  CLWEqItem* item() const {
    ::tree* top = region->expression();
    if (top == nullptr || top->kind() != nk::LOOMWORK) return nullptr;
    return dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(top)));
  }
  std::string input() const {
    ::tree* top = region->expression();
    return print_tree(component_port(top, 0, component_side::INPUTS));
  }
};

TEST_F(Graphics, TheAtSignPutsAGraphAroundTheExpression) {
  type("x^2");
  const std::string expression = tree();
  key('@');
  // Laid out, each side holds its limit and marker placeholders around its expressions.
  const std::string settings = "(BIND (BIND _ _) (BIND _ _))";
  EXPECT_EQ(tree(), "(PLOT (BIND " + settings + " " + expression + ") (BIND " + settings + " _))");
  ASSERT_NE(current(), nullptr);
  EXPECT_EQ(current(), region->expression()->right->right) << "the cursor waits on the x-axis placeholder";
  type("x");
  EXPECT_EQ(tree(), "(PLOT (BIND " + settings + " " + expression + ") (BIND " + settings + " x))");

  // A graph, evaluation or definition is not graphed again.
  for (const char* form : {"(DEFINE a 1)", "(COMPUTE (PLUS a b) _)", "(PLOT a x)"}) {
    set(form, "a");
    const std::string before = tree();
    key('@');
    key(CMD_CREATEPOLAR);
    EXPECT_EQ(tree(), before) << form;
  }
}

TEST_F(Graphics, ANewGraphIsMadeWithAFormatOfItsKind) {
  const struct {
    int command;
    int kind;
  } cases[] = {{'@', 0}, {CMD_CREATEPOLAR, 1}};
  for (const auto& c : cases) {
    set("(PLUS a b)", "b");
    key(c.command);
    ASSERT_EQ(region->expression()->NTYPE(), nw::PLOT) << c.command;
    EXPECT_EQ(plot_graph_kind(region->expression()), c.kind) << c.command;
  }
}

TEST_F(Graphics, AContourPlotTakesTheExpressionAsItsInputWithItsView) {
  type("x*y");
  const std::string expression = tree();
  key(CMD_CREATECONTOUR);
  ASSERT_EQ(region->expression()->kind(), nk::LOOMWORK) << tree();
  EXPECT_EQ(input(), expression);
  CLWEqItem* hosted = item();
  ASSERT_NE(hosted, nullptr);
  EXPECT_EQ(hosted->references(), 1);
  const CLWItem* control = hosted->component_item();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->class_name(), eqRegion::kPlot3DControl);
  const auto& p = control->properties();
  const std::map<std::string, std::string> expected = {
      {"Rotation", "0"},
      {"Tilt", "35"},
      {"Twist", "-10"},
      {"Model(0).ViewAs", "ViewAsContourPlot"},
      {"Model(0).DrawZContours", "1"},
      {"Model(0).FillZContours", "false"},
  };
  EXPECT_EQ(p, expected);
}

TEST_F(Graphics, EachPlotKindSetsItsModel) {
  const struct {
    int code;
    std::map<std::string, std::string> model;
  } cases[] = {
      {CMD_CREATESURFACE, {}},
      {CMD_CREATEBAR3D, {{"Model(0).ViewAs", "ViewAsBarPlot"}}},
      {CMD_CREATEVECTOR, {{"Model(0).ViewAs", "ViewAsVectorFieldPlot"}}},
      {CMD_CREATEXYZ,
       {{"Model(0).ViewAs", "ViewAsDataPoints"},
        {"Model(0).ScatterLines", "false"},
        {"Model(0).ScatterPoints", "true"}}},
  };
  for (const auto& c : cases) {
    set("M", "M");
    key(c.code);
    ASSERT_NE(item(), nullptr) << c.code;
    std::map<std::string, std::string> model;
    for (const auto& [name, value] : item()->component_item()->properties())
      if (name.rfind("Model(0).", 0) == 0) model[name] = value;
    EXPECT_EQ(model, c.model) << c.code;
    EXPECT_EQ(input(), "M");
  }
}

TEST_F(Graphics, APictureOfAnEmptyEquationWaitsForItsInput) {
  key(CMD_CREATESKETCH);
  ASSERT_NE(item(), nullptr);
  EXPECT_EQ(item()->component_item()->class_name(), eqRegion::kPictureControl);
  EXPECT_EQ(input(), "_");
  EXPECT_EQ(current(), component_port(region->expression(), 0, component_side::INPUTS));
  type("img");
  EXPECT_EQ(input(), "img");
}

TEST_F(Graphics, AControlThatCannotBeMadeLeavesTheExpression) {
  RefusingHost host;
  type("a+b");
  const std::string expression = tree();
  key(CMD_CREATESKETCH);
  EXPECT_EQ(tree(), expression);
  key(CMD_CREATESURFACE);
  EXPECT_EQ(tree(), expression);
  // A definition is not made into a graphic at all.
  set("(DEFINE f 1)");
  key(CMD_CREATESKETCH);
  EXPECT_EQ(tree(), "(DEFINE f 1)");
}

TEST_F(Graphics, AComponentSavesAndOpensWithItsInputAndItem) {
  type("x*y");
  key(CMD_CREATESKETCH);
  ASSERT_NE(item(), nullptr);
  const std::string made = tree();
  std::unique_ptr<ItsFile> file(ItsFile::NewMemoryFile());
  doc->write(*file, nullptr, kWriterGenerations[std::size(kWriterGenerations) - 1]);
  file->Rewind();
  region = nullptr;
  doc = std::make_unique<docDocument>(false, &framework);
  doc->read(*file, nullptr);
  for (docRegion* r = doc->first_region(); r != nullptr; r = docDocument::next_region(r))
    if (eqRegion* eq = r->castToEq()) region = eq;
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(tree(), made);
  ASSERT_NE(item(), nullptr);
  EXPECT_EQ(item()->references(), 1);
  EXPECT_EQ(item()->region(), region);
  EXPECT_EQ(item()->component_item()->class_name(), eqRegion::kPictureControl);
  EXPECT_EQ(input(), "(TIMES x y)");
}

TEST_F(Graphics, TheComponentsPlaceholdersToggleFromItsMenu) {
  key(CMD_CREATESKETCH);
  ::tree* component = region->expression();
  ASSERT_EQ(component->kind(), nk::LOOMWORK);
  relayout();
  ::tree* gui = component_gui_node(component);
  const shpPoint p = shpPoint((gui->box.left() + gui->box.right()) / 2, (gui->box.top() + gui->box.bottom()) / 2) +
                     region->getBox().UL();
  ContextMenu menu;
  ASSERT_EQ(region->AddToContextMenu(menu, p), 1);
  bool offered = false;
  for (const ContextMenuItem& i : menu.items)
    if (i.command == eq_menu::kTogglePlaceholders) offered = i.text == load_string_resource(14600);
  EXPECT_TRUE(offered);
  EXPECT_EQ(region->DoContextMenuAction(eq_menu::kTogglePlaceholders, p), 1);
  EXPECT_NE(component->count & (component_flags::INPUTS_HIDDEN | component_flags::OUTPUTS_HIDDEN), 0);
  EXPECT_EQ(current(), component);
  EXPECT_TRUE(doc->is_changed());
  region->TogglePlaceHolders();
  EXPECT_EQ(component->count & (component_flags::INPUTS_HIDDEN | component_flags::OUTPUTS_HIDDEN), 0);
}

TEST_F(Graphics, OnlyAPlaceholderTakesAnEmbeddedItem) {
  set("(PLUS a _)", "a");
  EXPECT_EQ(region->CanEmbedItem(), 0);
  auto* hosted = new CLWEqItem(region, nullptr, doc->framework(), 0);
  hosted->add_ref();  // the test's own reference
  EXPECT_EQ(region->EmbedItem(hosted), 0);
  set("(PLUS a _)");
  region->setCurrentNode(region->expression()->right);
  EXPECT_EQ(region->CanEmbedItem(), 1);
  EXPECT_EQ(region->EmbedItem(hosted), 1);
  EXPECT_EQ(hosted->references(), 2);
  EXPECT_EQ(region->expression()->right->NTYPE(), nw::GUI);
  EXPECT_EQ(GetEqItem(region->expression()->right), hosted);
  EXPECT_EQ(region->CanEmbedItem(), 0);
  region->set_expression(nullptr);
  EXPECT_EQ(hosted->references(), 1);
  hosted->release();
}

}  // namespace

namespace {

TEST_F(Graphics, AnOlderSketchBecomesAPictureControlWithItsOperand) {
  set("(SKETCH (PLUS f g))");
  ASSERT_EQ(region->expression()->NTYPE(), nw::SKETCH) << tree();
  EXPECT_EQ(region->convert_sketch_to_picture_control(), 0);
  ASSERT_NE(item(), nullptr) << tree();
  EXPECT_EQ(item()->component_item()->class_name(), eqRegion::kPictureControl);
  EXPECT_EQ(input(), "(PLUS f g)");
  // Anything else is left alone.
  set("(PLUS f g)");
  EXPECT_EQ(region->convert_sketch_to_picture_control(), 0);
  EXPECT_EQ(tree(), "(PLUS f g)");
  // Without a control the sketch stays.
  RefusingHost host;
  set("(SKETCH F)");
  const std::string sketch = tree();
  EXPECT_EQ(region->convert_sketch_to_picture_control(), 0);
  EXPECT_EQ(tree(), sketch);
}

TEST_F(Graphics, AComponentsControlWindowFollowsItsRegionToTheFrontOrBack) {
  // The document's region order commands.
  constexpr unsigned kBringToTop = 334, kPushToBack = 335;
  key(CMD_CREATESKETCH);
  ASSERT_NE(item(), nullptr);
  CLWItem* control = item()->component_item();
  using Order = CLWItem::WindowOrder;
  // Only an in-place control with a window of its own has a window to move.
  const struct {
    const char* name;
    bool has_client;
    int client_state;
    bool windowless;
    bool moves;
  } cases[] = {{"in place", true, 3, false, true},
               {"in place and active", true, 4, false, true},
               {"loaded, not in place", true, 2, false, false},
               {"windowless", true, 4, true, false},
               {"no client item", false, 4, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    control->has_client = c.has_client;
    control->client_state = c.client_state;
    control->windowless = c.windowless;
    control->window_order = Order::unchanged;
    EXPECT_EQ(doc->OnCmdMsg(kBringToTop, 0, nullptr), 1);
    EXPECT_EQ(control->window_order, c.moves ? Order::front : Order::unchanged);
    EXPECT_EQ(doc->OnCmdMsg(kPushToBack, 0, nullptr), 1);
    EXPECT_EQ(control->window_order, c.moves ? Order::back : Order::unchanged);
  }
  // An equation that hosts no control has nothing to move.
  set("(PLUS f g)");
  region->OnBringToFront();
  region->OnSendToBack();
  EXPECT_EQ(tree(), "(PLUS f g)");
}

TEST_F(Graphics, AWindowlessControlTakesMessagesNearItsBox) {
  StandInHost stand_ins;
  key(CMD_CREATESKETCH);
  relayout();
  ASSERT_NE(item(), nullptr);
  CLWItem* control = item()->component_item();
  control->handles_messages = true;
  ::tree* gui = component_gui_node(region->expression());
  const shpPoint origin = region->getBox().UL();
  const int mid_y = (gui->box.top() + gui->box.bottom()) / 2;
  const struct {
    int dx;
    bool taken;
  } cases[] = {{0, true}, {4, true}, {5, true}, {6, false}, {40, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dx);
    control->messages.clear();
    const shpPoint p = origin + shpPoint(gui->box.right() + c.dx, mid_y);
    EXPECT_EQ(region->OnWndlessMouseMsg(512, 0, p), c.taken);
    EXPECT_EQ(control->messages.size(), c.taken ? 1u : 0u);
    // The same through the message form, the point packed in lparam.
    control->messages.clear();
    const long lparam = (p.x & 0xFFFF) | ((p.y & 0xFFFF) << 16);
    EXPECT_EQ(region->OnWndlssMsg(513, 0, lparam), c.taken);
  }
  // Other messages are passed on unchanged.
  control->messages.clear();
  EXPECT_TRUE(region->OnWndlssMsg(256, 65, 1234));
  ASSERT_EQ(control->messages.size(), 1u);
  EXPECT_EQ(control->messages[0].lparam, 1234);
  // An equation without a control takes nothing.
  set("x");
  EXPECT_FALSE(region->OnWndlssMsg(256, 65, 1234));
}

}  // namespace
