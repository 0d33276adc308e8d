// The ODBC read module: its control class, its insertion wizard and the exported entry points.
#include "controlbase/registration.h"
#include "odbc_io_ctrl.h"
#include "odbc_pages.h"
#include "platform/com_server.h"

namespace {

const ts::ClassEntry kClasses[] = {
    {odbcio::CLSID_LWOdbcIO, odbcio::PROGID_LWOdbcIO, "LWOdbcIO Control",
     odbcio::create_odbc_io_ctrl, odbcio::PROGID_LWOdbcIO, "Apartment", true},
    {odbcio::CLSID_ODBCIOWizard, odbcio::PROGID_ODBCIOWizard, "ODBC Read", odbcio::create_odbc_wizard,
     odbcio::PROGID_ODBCIOWizard, "Apartment", false},
};

}  // namespace

TS_COM_SERVER_OBJECTS(kClasses)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kClasses, static_cast<const void*>(&kClasses));
  if (FAILED(hr)) return hr;
  // The wizard's marker only: hosts insert the class a listing marker names, and the headless
  // control has no window side for a worksheet to host.
  return TsxAddWizardKey(odbcio::PROGID_ODBCIOWizard, 7) ? S_OK : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kClasses); }
