#include "sheetmath/hosted_ambients.h"

#include <vector>

#include "sheetcore/document.h"
#include "sheetcore/region.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"

namespace hosted_ambients {

void notify_ambient_change(docDocument& doc, int dispid) {
  std::vector<docRegion*> regions;
  doc.deep_regions(regions);
  for (docRegion* r : regions) {
    eqRegion* eq = r->castToEq();
    tree* gui = nullptr;
    auto* item = dynamic_cast<CLWEqItem*>(eq != nullptr ? eq->windowless_item(gui) : nullptr);
    if (item != nullptr && item->component_item() != nullptr) item->component_item()->OnAmbientPropertyChange(dispid);
  }
}

}  // namespace hosted_ambients
