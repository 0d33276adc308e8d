// The file components' class rows as a module of their own, for the tests.
#include "fileio/file_components.h"
#include "fileio/file_wizards.h"
#include "platform/com_server.h"

namespace {

const std::span<const ts::ClassEntry> kFileTestRows = fileio::file_component_rows();

}  // namespace

TS_COM_SERVER_OBJECTS(kFileTestRows)

TS_COM_EXPORT HRESULT DllRegisterServer() {
  const HRESULT hr = ::ts::server_register(kFileTestRows, static_cast<const void*>(&kFileTestRows));
  if (FAILED(hr)) return hr;
  return fileio::register_file_component_keys() ? S_OK : E_FAIL;
}

TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(kFileTestRows); }
