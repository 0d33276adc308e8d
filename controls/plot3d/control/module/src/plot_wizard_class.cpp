#include "plot_wizard_class.h"

#include "lwfc/service_table.h"
#include "plot3d/plot3d_control_ids.h"
#include "plot3d/plot_window_services.h"

namespace plot3d {

unsigned PlotInsertionWizard::OnInvokeWizard(uintptr_t /*parent*/, CLSID* clsid) {
  const auto windows = lwfc::find_service_table<Plot3DWizardWindows>(wizard_services());
  if (!windows || !windows->table().wizard || clsid == nullptr) return 2;
  pages::WizardChoices chosen;
  if (!windows->table().wizard(chosen)) return 2;
  choices_ = chosen;
  *clsid = kPlot3DControlClass.clsid;
  return 1;
}

bool PlotInsertionWizard::OnPreInitObject(ILWObject* object) {
  if (object == nullptr) return false;
  ts::ComPtr<IPlot3DWizardSetUp> plot;
  if (FAILED(object->QueryInterface(IPlot3DWizardSetUp::iid, reinterpret_cast<void**>(plot.ReleaseAndGetAddressOf()))) ||
      !plot)
    return false;
  return plot->ApplyWizardChoices(&choices_) == S_OK;
}

HRESULT create_plot_wizard(IUnknown* outer, REFIID riid, void** object) {
  return ts::create_instance<PlotInsertionWizard>(outer, riid, object);
}

}  // namespace plot3d
