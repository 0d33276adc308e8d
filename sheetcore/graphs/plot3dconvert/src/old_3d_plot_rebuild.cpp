#include "graphs/old_3d_plot_rebuild.h"

#include <cstdlib>
#include <memory>

#include "graphs/plot_data_records.h"
#include "platform/class_table.h"
#include "sheetmath/ecb.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int64_t kHimetricPerInch = 2540;
constexpr int64_t kScreenDotsPerInch = 96;

int32_t himetric_of(int32_t pixels) {
  return static_cast<int32_t>(std::llabs(int64_t{pixels} * kHimetricPerInch / kScreenDotsPerInch));
}

}  // namespace

threeDgraphData* surface_node_data(const tree* surface) {
  if (!surface || surface->NTYPE() != nw::SURFACE) return nullptr;
  return reinterpret_cast<threeDgraphData*>(surface->options);
}

void set_surface_node_data(tree* surface, threeDgraphData* data) {
  if (surface && surface->NTYPE() == nw::SURFACE)
    surface->options = reinterpret_cast<uintptr_t>(data);
}

bool convert_3d_plot_to_control(ecb& region, const GridUnits& grid, Converted3DPlot& out) {
  out = Converted3DPlot{};
  tree* surface = region.topNode();
  if (!surface || surface->NTYPE() != nw::SURFACE) return false;

  tree* component = buynode(nw::LOOMWORK | STICKY_CLOSED);
  tree* output = buynullo();
  tree* bind = buynode(nw::BIND);
  tree* host = buynullo();
  if (!component || !output || !bind || !host) {
    for (tree* t : {component, output, bind, host}) if (t) sellnode(t);
    return false;
  }

  // Take the operand and the node out of the equation.
  tree* operand = surface->left;
  surface->left = nullptr;
  if (operand) operand->parent = nullptr;
  const bool several = operand && operand->NTYPE() == nw::SEQUENCE;
  if (several) {
    tree* parens = buynode(nw::PARENS);
    if (parens) {
      parens->hangRight(operand);
      operand = parens;
    }
  }
  region.replaceNode(surface, component);
  component->hangLeft(output);
  component->hangRight(bind);
  bind->hangLeft(host);
  bind->hangRight(operand);

  const std::string line = surface->text_or_empty();
  std::unique_ptr<threeDgraphData> data(surface_node_data(surface));
  set_surface_node_data(surface, nullptr);
  selltree(surface);

  IDispatch* control = nullptr;
  if (SUCCEEDED(ts::create_object(kPlot3DControlProgId, IID_IDispatch,
                                  reinterpret_cast<void**>(&control))) && control) {
    out.control.Attach(control);
    host->ConvertToGUINode();
    out.gui_node = host;
    out.size = apply_old_3d_format(control, line.c_str(), data.get(), several, grid);
    if (out.size.width != 0 && out.size.height != 0) {
      out.extent_cx = himetric_of(out.size.width);
      out.extent_cy = himetric_of(out.size.height);
    }
  }
  return true;
}
