#include "sheetdialogs/calculation_page.h"

#include "sheetcore/document.h"
#include "sheetcore/property_undo_units.h"
#include "sheetdialogs/prop_page_settings.h"
#include "sheetdialogs/property_targets.h"
#include "sheetmath/eq_region.h"
#include "sheetmath/tree.h"

namespace propsheet {

CalculationPage::CalculationPage(docDocument& doc, std::vector<docRegion*> targets)
    : doc_(doc), targets_(std::move(targets)) {}

bool CalculationPage::init() {
  optimisation_available = true;
  PropPageSettings::CompoundEvaluator<eqRegion*> e;
  e.check(&disabled, [](eqRegion* r) { return r->get_inhibit(); });
  e.check(&optimise, [](eqRegion* r) { return r->should_optimize() ? 1 : 0; });
  e.hook([this](eqRegion* r) {
    tree* expr = r->expression();
    tree* top = expr != nullptr ? expr->top_math_node() : nullptr;
    const bool definition = top != nullptr && top->isGlobOrDef();
    const bool engine = r->document() != nullptr && r->document()->engine() != nullptr;
    if (!definition || !engine) optimisation_available = false;
    return 0;
  });
  for (docRegion* r : targets_) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) {
      disabled = optimise = 0;
      optimisation_available = true;
      return false;
    }
    e.Evaluate(eq);
  }
  return true;
}

void CalculationPage::apply() {
  for (docRegion* r : targets_) {
    eqRegion* eq = r->castToEq();
    if (eq == nullptr) break;
    add_undo_unit(doc_, create_rgn_props_eqn_undo_unit(doc_, *eq));
    if (disabled != PropPageSettings::kMixed && (eq->get_inhibit() != 0) != (disabled == 1))
      eq->set_inhibit(disabled == 1);
    if (optimise != PropPageSettings::kMixed) eq->should_optimize(optimise == 1);
  }
  doc_.document_changed(1);
}

}  // namespace propsheet
