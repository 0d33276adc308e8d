// The table components registered for the tests: the module's classes are the rows the data
// input and output module lists.
#include "datatables/table_components.h"

namespace {

std::span<const ts::ClassEntry> classes() { return table_component_rows(); }
// An address inside this module, by which its file is found.
const int kModuleAnchor = 0;

}  // namespace

TS_COM_SERVER_OBJECTS(classes())

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(classes(), &kModuleAnchor);
  if (FAILED(hr)) return hr;
  return register_table_component_markers() ? S_OK : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(classes()); }
