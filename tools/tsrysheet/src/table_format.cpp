#include "tsrysheet/table_format.h"

#include <string>

#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"

namespace tsrysheet {
namespace {

// The control leaf of the answer's table slot: COMPUTE(expression, OVALUE(ODISP(_, OPHOLDER(GUI, units)))).
const tree* table_leaf(const tree* top) {
  if (top == nullptr || top->NTYPE() != nw::COMPUTE || top->right == nullptr || top->right->NTYPE() != nw::OVALUE)
    return nullptr;
  const tree* display = top->right->left;
  if (display == nullptr || display->NTYPE() != nw::ODISP) return nullptr;
  const tree* slot = display->right;
  if (slot == nullptr || slot->NTYPE() != nw::OPHOLDER) return nullptr;
  return slot->left != nullptr && slot->left->NTYPE() == nw::GUI ? slot->left : nullptr;
}

}  // namespace

GridNumFormat answer_table_format(eqRegion& eq) {
  GridNumFormat format;
  const HostedItem* item = GetEqItem(table_leaf(eq.topNode()));
  if (item == nullptr) return format;
  const struct {
    const char* name;
    uint32_t GridNumFormat::*field;
  } fields[] = {{"NumFormat.dspprecision", &GridNumFormat::dspprecision},
                {"NumFormat.threshold", &GridNumFormat::threshold},
                {"NumFormat.zerotol", &GridNumFormat::zerotol},
                {"NumFormat.complextol", &GridNumFormat::complextol},
                {"NumFormat.trailzero", &GridNumFormat::trailzero}};
  for (const auto& f : fields)
    if (int32_t value = 0; item->integer_property(f.name, value) && value >= 0)
      format.*f.field = static_cast<uint32_t>(value);
  if (const auto* hosted = dynamic_cast<const CLWEqItem*>(item); hosted != nullptr && hosted->component_item() != nullptr)
    if (std::string radix; hosted->component_item()->get_property("NumFormat.radix", radix) && radix.size() == 1)
      format.radix = radix[0];
  return format;
}

}  // namespace tsrysheet
