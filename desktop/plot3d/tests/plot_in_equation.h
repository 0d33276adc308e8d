#pragma once
// A 3-D plot control hosted in a new equation "p := <plot>" on a worksheet, as the worksheet tests
// of the plot need it.
#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/component_item.h"
#include "sheetmath/eq_item.h"
#include "sheetmath/eq_region.h"
#include "tree_text.h"

namespace plot3d_testing {

inline constexpr const char* kPlotProgId = "Orvantis.Plot3D.1";

// Puts the equation at (60, 40) on `doc` and returns it with the hosted control in `plot`; null
// when the plot module is not registered or the equation has no place for it.
inline eqRegion* host_plot_in_equation(CTessaryDoc& doc, CLWItem*& plot) {
  plot = CLWItem::host_control(kPlotProgId);
  if (plot == nullptr) return nullptr;
  eqRegion* eq = RegionObj<eqRegion>::create();
  eq->set_expression(tree_text::parse_tree("(LOOMWORK p (BIND GUIPLACE _))"));
  tree* gui = tree_text::find_text(eq->expression(), "GUIPLACE");
  if (gui == nullptr) return nullptr;
  gui->ConvertToGUINode();
  auto* item = new CLWEqItem(eq, gui, &doc, 1);
  item->create_component(kPlotProgId, plot);
  item->add_ref();
  SetEqItem(gui, item);
  eq->setBox(shpBox(60, 40, 300, 280, 60, 60));
  doc.core()->insert_region(eq, 1, true, false);
  return eq;
}

}  // namespace plot3d_testing
