#include "tsrysheet/engine_choice.h"

#include "sheetcore/document.h"

namespace tsrysheet {

bool use_engine(docDocument& doc, int version) {
  if (static_cast<unsigned long>(version) == doc.ce_version() && doc.engine() != nullptr) return true;
  doc.unload_compute_engine(true);
  doc.set_ce_version(static_cast<unsigned long>(version));
  if (!doc.load_compute_engine()) return false;
  doc.restore_compute_engine_state();
  doc.force_recalc_all(true);
  return true;
}

}  // namespace tsrysheet
