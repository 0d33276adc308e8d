// Graphics made from the expression being edited: a 2-D graph around it, and component
// equations (picture and 3-D plot controls, or any control class) with it as their input.
#include <initializer_list>
#include <string>
#include <utility>

#include "interp_shared.h"
#include "sheetcore/document.h"
#include "sheetmath/component_item.h"
#include "sheetmath/component_ports.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/plot_selection.h"
#include "sheetmath/region_port_edits.h"
#include "sheetmath/equation_commands.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "sheetmath/tree_services.h"

namespace create_graphics {

// The component node's type word: the component kind with both closed bits.
constexpr uint32_t kComponentWord = nw::LOOMWORK | 0x3000;

// Kinds of top node that are graphics, evaluations or definitions already.
bool keeps_its_form(const tree* top) {
  const uint32_t w = top->NTYPE();
  return w == nw::SKETCH || w == nw::DEFINE || w == nw::PLOT || w == nw::GLOBEQ || w == nw::COMPUTE ||
         w == nw::SOLVE || top->kind() == nk::LOOMWORK;
}

// The settings a new 3-D plot takes: its view on the control, then by kind its model's
// (Model(0)); a kind without rows changes nothing in the model.
struct PlotSetting {
  const char* name;
  const char* value;
};
struct ModelSetting {
  int code;
  PlotSetting setting;
};
constexpr int kPlotKindCodes[] = {CMD_CREATESURFACE, CMD_CREATEBAR3D, CMD_CREATEVECTOR, CMD_CREATEXYZ, CMD_CREATECONTOUR};
constexpr ModelSetting kModelSettings[] = {
    {CMD_CREATEBAR3D, {"ViewAs", "ViewAsBarPlot"}},
    {CMD_CREATEVECTOR, {"ViewAs", "ViewAsVectorFieldPlot"}},
    {CMD_CREATEXYZ, {"ViewAs", "ViewAsDataPoints"}},
    {CMD_CREATEXYZ, {"ScatterLines", "false"}},
    {CMD_CREATEXYZ, {"ScatterPoints", "true"}},
    {CMD_CREATECONTOUR, {"ViewAs", "ViewAsContourPlot"}},
    {CMD_CREATECONTOUR, {"DrawZContours", "1"}},
    {CMD_CREATECONTOUR, {"FillZContours", "false"}},
};
constexpr PlotSetting kPlotView[] = {{"Rotation", "0"}, {"Tilt", "35"}, {"Twist", "-10"}};
constexpr const char* kModelPrefix = "Model(0).";

}  // namespace create_graphics

void eqRegion::make_graph_cmd(int polar) {
  tree* c = getCurrentNode();
  if (c == nullptr) {
    eq_error_box("EmptySpace");
    cmdexit();
    return;
  }
  tree* top = topNode();
  if (ok_to_create_graph() == 0 || top == nullptr) {
    cmdexit();
    return;
  }
  if (!(c->type == nw::VSTACK && compile_flag(get_eqn()))) editing_change_made(c, 1);
  remerr();
  top = topNode();
  tree* plot = buynode(nw::PLOT);
  tree* x_axis = nullo();
  // The graph's kind (X-Y or polar) is its format's: the document's default of that kind.
  attach_new_plot_format(plot, document(), polar != 0 ? 1 : 0);
  ecb::replaceNode(top, plot);
  plot->hangLeft(top);
  plot->hangRight(x_axis);
  setCurrentNode(x_axis);
  setCursorBox(x_axis, -10);
  endcmd();
}

tree* eqRegion::detach_graphic_input(bool& refused) {
  refused = false;
  tree* top = topNode();
  if (top == nullptr || top->NTYPE() == nw::NULLO) return nullptr;
  if (create_graphics::keeps_its_form(top)) {
    refused = true;
    return nullptr;
  }
  remerr();
  top = topNode();
  ecb::replaceNode(top, nullo());
  top->parent = nullptr;
  top->clrAttr(nattr::LEFT_CHILD);
  return top;
}

bool eqRegion::make_component_from_expression(const char* class_name) {
  bool refused = false;
  tree* input = detach_graphic_input(refused);
  if (refused) {
    cmdexit();
    return false;
  }
  const bool made = CreateLoomworkOp(class_name);
  if (!made) {
    set_expression(input);
    setCurrentNode(topNode());
    cursor_stream().rebuild(get_eqn(), topNode());
    pack_and_invalidate(0);
    return false;
  }
  if (input != nullptr) {
    tree* component = topNode();
    tree* port = component_port(component, 0, component_side::INPUTS);
    if (port == nullptr || port->NTYPE() != nw::NULLO ||
        !put_component_port(component, input, 0, component_side::INPUTS)) {
      eq_assert("port && NULLO == port->NTYPE()");
      selltree(input);
    } else {
      setCurrentNode(input);
      setCursorBox(input, SIDE_RIGHT);
    }
  }
  cursor_stream().rebuild(get_eqn(), getCurrentNode());
  editing_change_made(topNode(), 1);
  pack_and_invalidate(0);
  return true;
}

void eqRegion::surface_or_sketch_key() { make_component_from_expression(kPictureControl); }

void eqRegion::Create3DPlot(const int& code) {
  bool known = false;
  for (int k : create_graphics::kPlotKindCodes) known = known || k == code;
  if (!known) {
    eq_assert("FALSE");
    return;
  }
  if (!make_component_from_expression(kPlot3DControl)) return;
  auto* item = dynamic_cast<CLWEqItem*>(GetEqItem(component_gui_node(topNode())));
  if (item == nullptr || item->component_item() == nullptr) return;
  for (const auto& s : create_graphics::kPlotView) item->set_property(s.name, s.value);
  for (const auto& m : create_graphics::kModelSettings)
    if (m.code == code)
      item->set_property((std::string(create_graphics::kModelPrefix) + m.setting.name).c_str(), m.setting.value);
}

bool eqRegion::CreateLoomworkOp(const char* class_name) {
  docDocument* doc = document();
  if (doc == nullptr || doc->framework() == nullptr) return false;
  tree* top = topNode();
  if (top != nullptr && top->NTYPE() != nw::NAME && top->NTYPE() != nw::NULLO) {
    eq_assert("!top || NAME == top->NTYPE() || NULLO == top->NTYPE()");
    return false;
  }
  tree* component = buynode(create_graphics::kComponentWord);
  tree* outputs = buynullo();
  tree* ports = buynode(nw::BIND);
  tree* control = buynullo();
  tree* inputs = buynullo();
  if (component == nullptr || outputs == nullptr || ports == nullptr || control == nullptr || inputs == nullptr) {
    for (tree* t : {component, outputs, ports, control, inputs}) selltree(t);
    return false;
  }
  ports->hangLeft(control);
  ports->hangRight(inputs);
  component->hangLeft(outputs);
  component->hangRight(ports);
  set_expression(component);
  setCurrentNode(control);

  CLWEqItem* item = host_new_control(this, control, doc->framework(), class_name);
  if (item == nullptr) return false;
  item->activate();
  RegionPortEdits edits(*this);
  update_component_ports(component, &edits);
  // The cursor waits on the first input; a component without inputs (a table, a read) has its
  // output named first, so the keys typed next never go into a port it does not have.
  tree* cursor = nullptr;
  for (const int side : {component_side::INPUTS, component_side::OUTPUTS})
    if (cursor == nullptr && component_port_count(component, side) > 0) cursor = component_port(component, 0, side);
  if (cursor == nullptr) cursor = component;
  setCurrentNode(cursor);
  setCursorBox(cursor, SIDE_RIGHT);
  cursor_stream().rebuild(get_eqn(), getCurrentNode());
  return true;
}

int eqRegion::CanEmbedItem() {
  const tree* c = getCurrentNode();
  return c != nullptr && c->NTYPE() == nw::NULLO ? 1 : 0;
}

int eqRegion::EmbedItem(EqItem* item) {
  tree* c = getCurrentNode();
  if (c == nullptr || item == nullptr || c->NTYPE() != nw::NULLO) return 0;
  c->ConvertToGUINode();
  item->add_ref();
  SetEqItem(c, item);
  item->invalidate_self(1);
  editing_change_made(c, 1);
  return 1;
}

void eqRegion::TogglePlaceHolders() {
  tree* top = get_eqn() != nullptr ? get_eqn()->top_math_node() : nullptr;
  if (top == nullptr || top->kind() != nk::LOOMWORK || top->left == nullptr) return;
  RegionPortEdits edits(*this);
  if (!toggle_component_placeholders(top, &edits)) return;
  cursor_stream().rebuild(get_eqn(), top);
  pack_and_invalidate(0);
}
