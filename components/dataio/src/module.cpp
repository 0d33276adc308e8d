// The data I/O module's entry points over the registration rows of its component libraries.
#include "dataio/module_start.h"
#include "dataio/registration_rows.h"
#include "platform/com_server.h"

namespace {
// Any address inside this module, to find its file.
const int data_io_module_anchor = 0;
}  // namespace

TS_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
  dataio::data_io_module();
  return ::ts::server_get_class_object(dataio::data_io_class_entries(), ::ts::detail::this_module, clsid, riid, object);
}

TS_COM_EXPORT HRESULT DllCanUnloadNow() { return ::ts::server_can_unload_now(::ts::detail::this_module); }

TS_COM_EXPORT HRESULT DllRegisterServer() {
  return dataio::register_data_io_rows(dataio::data_io_rows(), static_cast<const void*>(&data_io_module_anchor));
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return dataio::unregister_data_io_rows(dataio::data_io_rows()); }
