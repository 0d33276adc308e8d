// The graph link module: the 2-D and 3-D graph components and their wizard, with the markers by
// which containers list them.
#include "controlbase/registration.h"
#include "graph_ctrl.h"
#include "graph_wizard.h"
#include "platform/com_server.h"

namespace {

constexpr const char* kGraphTypeName = "Vexo Graph";

const ts::ClassEntry kGraphClasses[] = {
    {graphlink::CLSID_LWVexo2D, graphlink::PROGID_LWVexo2D, "2D Vexo Graph",
     graphlink::create_graph_2d, graphlink::PROGID_LWVexo2D, "Apartment", false},
    {graphlink::CLSID_LWVexo3D, graphlink::PROGID_LWVexo3D, "3D Vexo Graph",
     graphlink::create_graph_3d, graphlink::PROGID_LWVexo3D, "Apartment", false},
    {graphlink::CLSID_LWVexoWizard, graphlink::PROGID_LWVexoWizard, "Vexo5.0 Graph",
     graphlink::create_graph_wizard, graphlink::PROGID_LWVexoWizard, "Apartment", false},
};

}  // namespace

TS_COM_SERVER_OBJECTS(kGraphClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kGraphClasses, static_cast<const void*>(&kGraphClasses));
  if (FAILED(hr)) return hr;
  const bool ok = TsxAddCtrlFlagsKey(graphlink::PROGID_LWVexo2D, 0, 7) &&
                  TsxAddCtrlFlagsKey(graphlink::PROGID_LWVexo3D, 0, 7) &&
                  TsxAddWizardKey(graphlink::PROGID_LWVexoWizard, 7) &&
                  // Both hosts offer the graphs through their wizard, under the product's name.
                  TsxAddTsxKey(graphlink::PROGID_LWVexoWizard, kGraphTypeName, 7) &&
                  TsxAddTsryKey(graphlink::PROGID_LWVexoWizard, kGraphTypeName, 7);
  return ok ? S_OK : static_cast<HRESULT>(0x80040201);
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kGraphClasses); }
