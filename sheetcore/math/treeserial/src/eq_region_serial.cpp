// The equation region's body: the common part, the expression tree, the inhibit flag and the
// optimisation value in the first generation's meaning.
#include <memory>

#include "sheetcore/serial_made.h"
#include "sheetcore/class_catalogue.h"
#include "sheetcore/region_obj.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"
#include "sheetmath/tree_factory.h"
#include "treeserial/region_serial.h"
#include "treeserial/tree_serial.h"

TS_IMPLEMENT_CATALOGUED_MADE(eqRegion, "eqRegion", docRegion, 2, RegionObj<eqRegion>::create());

uint32_t optimization_flags_from_stored(int32_t value) {
  if (value >= 16) return static_cast<uint32_t>(value);
  if (value == -1) return 0xA0;
  if (value == 1) return 0x60;
  return static_cast<uint32_t>(value) | 0x20;
}

void eqRegion::write70(tsArchive& ar, uint16_t version) const {
  docRegion::write70(ar, version);
  const tree* root = get_eqn();
  write_tree(ar, root);
  if (root != nullptr) ar << static_cast<int32_t>(get_inhibit());
  ar << fix_80_optimize_for_70();
}

void eqRegion::read70(tsArchive& ar, uint16_t version) {
  const uint16_t schema = ar.GetSchema();
  docRegion::read70(ar, version);
  tree* root = read_tree(ar, [this](tree* dropped) {
    keep_read_part(std::shared_ptr<tsObject>(dropped, [](tsObject* t) { selltree(static_cast<tree*>(t)); }));
  });
  if (root != nullptr && root->NTYPE() != nw::EROOT) {
    selltree(root);
    throw tsSerialException(TREE_MALFORMED);
  }
  replace_tree(root);
  // A tree read is a new expression: no answer, no engine handles, to be calculated.
  handles_.clear();
  cells_[kAnswer] = nullptr;
  or_status(CHANGED | UNITS_CHANGED);
  drop_cached_picture();
  setCurrentNode(get_eqn() != nullptr ? get_eqn()->right : nullptr);
  if (schema != 1 && schema != 2) return;
  int32_t value = 0;
  if (schema == 2) {
    set_inhibit(false);
    if (root != nullptr) {
      ar >> value;
      set_inhibit(value != 0);
    }
  }
  ar >> value;
  set_optimization_flags(optimization_flags_from_stored(value));
}
