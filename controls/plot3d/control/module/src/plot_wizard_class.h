// The 3-D plot's insertion wizard: its pages are shown by the window layer (through the
// services its container lends it), it names the plot control as the class to make, and it
// sets the new plot up from the choices.
#pragma once

#include "controlbase/wizard.h"
#include "lwfc/component_class.h"
#include "plot3d/pages/plot_wizard.h"

namespace plot3d {

inline constexpr ComponentClass kPlot3DWizardClass{"AE9FF852-DDF1-11D1-A60F-96005C000000", "Tessary.3DPlot.Wizard"};

// What a plot control of this module answers to be set up by the wizard.
struct IPlot3DWizardSetUp : IUnknown {
  static constexpr IID iid = ts::make_guid("E3B57C0A-1F62-4D98-8A4E-6D2C09F1B753");
  // The view, lighting and model 0 set up for the choices.
  virtual HRESULT ApplyWizardChoices(const pages::WizardChoices* choices) = 0;
};

class PlotInsertionWizard final : public CLWWizard {
 public:
  const pages::WizardChoices& choices() const { return choices_; }

 protected:
  // Shows the pages; on Finish the plot control's class, else cancelled (2).
  unsigned OnInvokeWizard(uintptr_t parent, CLSID* clsid) override;
  // False, changing nothing, for an object that is no plot of this module.
  bool OnPreInitObject(ILWObject* object) override;

 private:
  pages::WizardChoices choices_;
};

HRESULT create_plot_wizard(IUnknown* outer, REFIID riid, void** object);

}  // namespace plot3d
