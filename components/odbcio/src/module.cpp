// The ODBC read module: its control class, its insertion wizard and the exported entry points.
#include "controlbase/registration.h"
#include "odbc_io_ctrl.h"
#include "odbcio/odbc_pages.h"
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
  // Hosts list the wizard ("ODBC Read" in data flows, "ODBC Input" in worksheets); it makes the
  // control.
  return TsxAddCtrlFlagsKey(odbcio::PROGID_LWOdbcIO, 0, 7) && TsxAddWizardKey(odbcio::PROGID_ODBCIOWizard, 7) &&
                 TsxAddTsxKey(odbcio::PROGID_ODBCIOWizard, "ODBC Read", 7) &&
                 TsxAddTsryKey(odbcio::PROGID_ODBCIOWizard, "ODBC Input", 7)
             ? S_OK
             : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kClasses); }
