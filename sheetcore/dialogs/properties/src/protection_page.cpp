#include "sheetdialogs/protection_page.h"

#include "sheetcore/document.h"
#include "sheetcore/property_undo_units.h"
#include "sheetcore/region_kinds.h"
#include "sheetdialogs/prop_page_settings.h"
#include "sheetdialogs/property_targets.h"

namespace propsheet {

ProtectionPage::ProtectionPage(docDocument& doc, std::vector<docRegion*> targets)
    : doc_(doc), targets_(std::move(targets)) {}

void ProtectionPage::init() {
  protect = 1;
  PropPageSettings::CompoundEvaluator<docRegion*> e;
  e.check(&protect, [](docRegion* r) { return r->is_protected() ? 1 : 0; });
  for (docRegion* r : targets_) e.Evaluate(r);
}

bool ProtectionPage::enabled() const { return doc_.get_protected() <= 1; }

void ProtectionPage::apply() {
  if (protect == PropPageSettings::kMixed) return;
  for (docRegion* r : targets_) {
    add_undo_unit(doc_, create_rgn_props_protect_undo_unit(doc_, *r));
    r->set_protected(protect == 1);
    if (Lock* lock = r->castToLock(); lock != nullptr && lock->partner() != nullptr)
      lock->partner()->set_protected(protect == 1);
  }
  if (!targets_.empty()) doc_.document_changed(1);
}

}  // namespace propsheet
