#include <cstring>
#include <string>
#include <utility>

#include "platform/class_table.h"
#include "platform/cp1252.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {
HostedClassQuery& class_query() {
  static HostedClassQuery q;
  return q;
}
HostedPortsQuery& ports_query() {
  static HostedPortsQuery q;
  return q;
}

bool is_gui(const tree* t) { return t && t->NTYPE() == nw::GUI; }
}  // namespace

void set_hosted_item_queries(HostedClassQuery c, HostedPortsQuery p) {
  class_query() = std::move(c);
  ports_query() = std::move(p);
}

void reset_hosted_item_queries() { set_hosted_item_queries(nullptr, nullptr); }

int TreeHasComponent(const tree* t, const char* prog_id) {
  if (!t || !prog_id || t->NTYPE() != nw::GUI || !class_query()) return 0;
  std::array<uint8_t, 16> item{};
  if (!class_query()(t, item)) return 0;
  const std::u16string wide = ts::cp1252_to_utf16(prog_id);
  CLSID wanted{};
  if (FAILED(CLSIDFromProgID(wide.c_str(), &wanted))) return 0;
  static_assert(sizeof(CLSID) == 16);
  return std::memcmp(&wanted, item.data(), 16) == 0 ? 1 : 0;
}

bool hosted_item_ports(const tree* gui, int& inputs, int& outputs) {
  return gui && gui->NTYPE() == nw::GUI && ports_query() && ports_query()(gui, inputs, outputs);
}

tree* GetGuiNode(tree* t) {
  if (!t) return nullptr;
  if (is_gui(t)) return t;
  tree* start = t;
  if (t->kind() != nk::LOOMWORK && t->NTYPE() != nw::COMPUTE) {
    tree* root = t->rootNode();
    start = root ? root->top_math_node() : nullptr;
    if (!start) return nullptr;
  }
  tree* candidate = nullptr;
  if (start->kind() == nk::LOOMWORK) {
    candidate = start->right ? start->right->left : nullptr;
  } else if (start->NTYPE() == nw::COMPUTE) {
    // COMPUTE(expression, OVALUE(ODISP(..., X(GUI, ...)), ...))
    const tree* ovalue = start->right;
    const tree* odisp = ovalue ? ovalue->left : nullptr;
    const tree* holder = odisp ? odisp->right : nullptr;
    candidate = holder ? holder->left : nullptr;
  }
  return is_gui(candidate) ? candidate : nullptr;
}

int GetNumInputsOutputs(const tree* t, int& inputs, int& outputs) {
  if (!t) return 0;
  switch (t->kind()) {
    case nk::NULLO:
      inputs = outputs = 0;
      return 1;
    case nk::NAME:
    case nk::STRING:
      inputs = 0;
      outputs = 1;
      return 1;
    case nk::GUI:
      return hosted_item_ports(t, inputs, outputs) ? 1 : 0;
    default:
      inputs = 2;
      outputs = 1;
      return 1;
  }
}

int node_in_error_subexpression(tree* node) { return is_error_subexpression(node) ? 1 : 0; }
