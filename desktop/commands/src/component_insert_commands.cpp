// The Insert menu's components: each command inserts its component as the insertion wizard's
// choice would be: a new component equation at the cursor, or for the 3-D plot wizard the
// equation being edited around its expression. A component that cannot be made leaves the
// worksheet as it was.
#include <string>

#include "clipboard/new_regions.h"
#include "command_conditions.h"
#include "command_parts.h"
#include "sheetcore/document.h"
#include "sheetcore/document_view.h"
#include "sheetcore/tessary_doc.h"
#include "sheetmath/eq_region.h"

namespace desk::parts {
namespace {

struct WizardComponentRow {
  int id;
  const char* prog_id;
};
constexpr WizardComponentRow kWizardComponents[] = {
    // The form controls as their module registers them.
    {20000, "Tessary.Orvantis CheckBox"},  {20001, "Tessary.Orvantis RadioButton"},
    {20002, "Tessary.Orvantis PushButton"}, {20003, "Orvantis.SliderControl"},
    {20004, "TSFORMS.TextBoxCtrl.1"},       {20005, "TSFORMS.ListBoxCtrl.1"},
    {20013, "Loomwork.ConstantCtrl2.OCX"},  {20014, "Loomwork.FileIO.Wizard"},
    {20015, "Loomwork.FileInput.Wizard"},   {20016, "Loomwork.FileOutput.Wizard"},
    {20017, "Loomwork.LWExcel.Wizard"},     {20018, "Loomwork.LWImag.Wizard"},
    {641, "Tessary.3DPlot.Wizard"},
};
// The one component made around the expression being edited (the name compared with case).
constexpr const char* kPlotWizardProgId = "Tessary.3DPlot.Wizard";

}  // namespace

const char* wizard_component_prog_id(int id) {
  for (const WizardComponentRow& row : kWizardComponents)
    if (row.id == id) return row.prog_id;
  return nullptr;
}

bool insert_wizard_component(CommandContext& c, const std::string& prog_id) {
  docDocument* d = rules::core(c);
  if (d == nullptr || c.document == nullptr || c.view == nullptr || rules::locked(c) || prog_id.empty()) return false;
  eqRegion* eq = rules::current_math(c);
  if (prog_id == kPlotWizardProgId && eq != nullptr) {
    // The expression's frame is drawn around what it was: it goes with the old content.
    eq->invalidate_window_rect(1);
    // The equation's content before, as the step back.
    eq->record_undo();
    eq->pause_undo(true);
    bool made = false;
    try {
      made = eq->make_component_from_expression(prog_id.c_str());
    } catch (...) {
      made = false;
    }
    eq->pause_undo(false);
    d->UpdateAllViews(HINT_REDRAW);
    return made;
  }
  // A new equation at the cursor, kept only with its component: its creation is then one step.
  if (eq != nullptr) d->go_into_limbo();
  eq = insert_empty_equation(*d, d->cursor_delta());
  if (eq == nullptr) return false;
  bool made = false;
  eq->pause_undo(true);
  try {
    made = eq->make_component_from_expression(prog_id.c_str());
  } catch (...) {
    made = false;
  }
  eq->pause_undo(false);
  if (made) {
    record_region_creation(*d, *eq);
  } else {
    d->set_current_region(nullptr);
    eq->leave();
    eq->invalidate_window_rect(1);
    d->remove_region(eq);
  }
  d->UpdateAllViews(HINT_REDRAW);
  return made;
}

}  // namespace desk::parts
