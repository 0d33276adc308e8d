#include "legacytext/legacy_file_variables.h"

#include <string>

#include "sheetcore/document.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/node_kinds.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"

namespace {

constexpr int kFirstGap = 100;
constexpr int kLeftEdge = 10;

tree* global_definition(const char* name, const char* file) {
  tree* definition = buynode(nw::GLOBEQ);
  definition->hangLeft(buyname(name));
  definition->hangRight(buytextnode(nw::STRING, ("\"" + std::string(file) + "\"").c_str()));
  return definition;
}

}  // namespace

int add_file_variable_definitions(docDocument& doc, docRegion* last) {
  docFileTable& files = doc.file_table();
  int y = (last != nullptr ? last->getBox().bottom() : 0) + kFirstGap;
  int added = 0;
  for (const char* name = files.first_name(); name != nullptr; name = files.next_name()) {
    const char* file = files.get_filename(name);
    if (file == nullptr) continue;
    eqRegion* eq = RegionObj<eqRegion>::create();
    if (eq == nullptr) break;
    eq->setBox(shpBox(kLeftEdge, y, kLeftEdge, y, kLeftEdge, y));
    eq->set_expression(global_definition(name, file));
    doc.insert_region(eq, 1, false, false);
    eq->SetFlag(0, RF_REMOVE_AFTER_KEY);
    eq->invalidate_window_rect(1);
    y += 2 * kDefinitionTextHeight;
    ++added;
  }
  return added;
}
