// The script component module: its control class and the exported entry points.
#include "controlbase/registration.h"
#include "matlab_ctrl.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {octavelink::CLSID_Matlab, octavelink::PROGID_Matlab, "MATLAB",
     octavelink::create_matlab_ctrl, octavelink::PROGID_Matlab, "Apartment", true},
};

}  // namespace

TS_COM_SERVER_OBJECTS(kClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kClasses, static_cast<const void*>(&kClasses));
  if (FAILED(hr)) return hr;
  // Both hosts list the component itself.
  const char* id = octavelink::PROGID_Matlab;
  return TsxAddCtrlFlagsKey(id, 0, 7) && TsxAddTsxKey(id, "Octave Script", 7) && TsxAddTsryKey(id, "Octave Script", 7)
             ? S_OK
             : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kClasses); }
