// The 3-D plot module's entry points: its class table and registration with the worksheet's
// component marker.
#include <new>

#include "controlbase/registration.h"
#include "platform/com_server.h"
#include "plot3d/plot3d_control_ids.h"
#include "plot3d_control.h"
#include "plot_wizard_class.h"

namespace {

HRESULT create_plot3d_control(IUnknown* outer, REFIID riid, void** object) {
  if (object == nullptr) return E_POINTER;
  *object = nullptr;
  if (outer != nullptr) return CLASS_E_NOAGGREGATION;
  auto* c = new (std::nothrow) plot3d::Plot3DControl;
  if (c == nullptr) return E_OUTOFMEMORY;
  c->AddRef();
  const HRESULT hr = c->QueryInterface(riid, object);
  c->Release();
  return hr;
}

const ts::ClassEntry kPlot3DClasses[] = {
    {kPlot3DControlClass.clsid, kPlot3DControlClass.prog_id, "3-D Plot", create_plot3d_control, "Orvantis.Plot3D",
     "Apartment", true},
    plot3d::kPlot3DWizardClass.entry("3-D Plot", plot3d::create_plot_wizard, false),
};

}  // namespace

TS_COM_SERVER_OBJECTS(kPlot3DClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kPlot3DClasses, static_cast<const void*>(&kPlot3DClasses));
  if (FAILED(hr)) return hr;
  if (!TsxAddTsxKey(kPlot3DControlClass.prog_id, "3-D Plot", 7)) return E_FAIL;
  // The wizard that sets up a new plot before it is inserted.
  if (!TsxAddWizardKey(plot3d::kPlot3DWizardClass.prog_id, 7)) return E_FAIL;
  if (!TsxAddTsxKey(plot3d::kPlot3DWizardClass.prog_id, "3-D Plot Wizard", 7)) return E_FAIL;
  return TsxAddCtrlFlagsKey(kPlot3DControlClass.prog_id, 0, 7) ? S_OK : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kPlot3DClasses); }
