// The rows of a table an equation shows, as the spans a printed page keeps whole: the column
// labels when they are shown, then every row of the table's window, one under the other from
// the table's top. Other equations (and a table the answer hides) keep their box whole.
#include <cstdint>
#include <utility>
#include <vector>

#include "sheetmath/eq_region.h"
#include "sheetmath/hosted_item.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_services.h"

namespace {

bool shown(const tree* node) {
  for (; node != nullptr; node = node->parent)
    if (node->tstAttr(nattr::HIDDEN)) return false;
  return true;
}

int32_t positive_property(const HostedItem& item, const char* name) {
  int32_t value = 0;
  return item.integer_property(name, value) && value > 0 ? value : 0;
}

}  // namespace

std::vector<std::pair<int, int>> eqRegion::page_spans() {
  tree* gui = GetGuiNode(topNode());
  const HostedItem* item = GetEqItem(gui);
  if (item == nullptr || !shown(gui)) return {};
  const int32_t rows = positive_property(*item, "Height");
  const int32_t cell = positive_property(*item, "CellHeight");
  if (rows == 0 || cell == 0) return {};
  const shpBox box = getBox();
  // The rows lie inside the region: a count or height the control gives beyond it ends there.
  const int64_t bottom = box.bottom();
  int64_t y = int64_t{box.top()} + gui->box.top();
  std::vector<std::pair<int, int>> spans;
  if (positive_property(*item, "ShowIndexLabels") != 0)
    if (const int32_t labels = positive_property(*item, "LabelHeight"); labels > 0 && y + labels <= bottom) {
      spans.emplace_back(static_cast<int>(y), static_cast<int>(y + labels));
      y += labels;
    }
  for (int32_t row = 0; row < rows && y + cell <= bottom; ++row, y += cell)
    spans.emplace_back(static_cast<int>(y), static_cast<int>(y + cell));
  return spans;
}
