// Class creation: IClassFactory, the process's class table, and creation by CLSID or ProgID.
//
// CoCreateInstance looks a class up in the in-process table first, then in the registry
// (HKEY_CLASSES_ROOT\CLSID\{...}\InprocServer32 names the module, which is loaded and asked
// through its DllGetClassObject). In-process servers only.
#pragma once

#include <cstdint>
#include <string>

#include "platform/unknown.h"

struct IClassFactory : IUnknown {
  static constexpr IID iid = ts::make_guid("00000001-0000-0000-C000-000000000046");

  virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) = 0;
  // Non-zero locks the server in memory, zero releases one lock.
  virtual HRESULT LockServer(int lock) = 0;
};

inline constexpr IID IID_IClassFactory = IClassFactory::iid;

inline constexpr uint32_t CLSCTX_INPROC_SERVER = 0x1;
inline constexpr uint32_t CLSCTX_INPROC_HANDLER = 0x2;
inline constexpr uint32_t CLSCTX_LOCAL_SERVER = 0x4;
inline constexpr uint32_t CLSCTX_REMOTE_SERVER = 0x10;
inline constexpr uint32_t CLSCTX_INPROC = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER;
inline constexpr uint32_t CLSCTX_SERVER =
    CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
inline constexpr uint32_t CLSCTX_ALL = CLSCTX_SERVER | CLSCTX_INPROC_HANDLER;

// Makes an object of a class: (outer, riid, out) as IClassFactory::CreateInstance.
using ClassCreateFn = HRESULT (*)(IUnknown* outer, REFIID riid, void** object);

// Creates an object. Errors: REGDB_E_CLASSNOTREG (unknown class, or no in-process context
// asked), CO_E_DLLNOTFOUND (the registered module file is missing), CO_E_ERRORINDLL (the
// module cannot be loaded or has no DllGetClassObject), or the factory's answer. Failures of
// the module path leave their reason in the thread's error info.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t clsctx, REFIID riid,
                         void** object);
// The class's factory, asked for `riid` (usually IID_IClassFactory); server_info is ignored.
HRESULT CoGetClassObject(REFCLSID clsid, uint32_t clsctx, void* server_info, REFIID riid,
                         void** object);
// S_OK, or CO_E_CLASSSTRING when the ProgID is not registered (or not a valid key name).
HRESULT CLSIDFromProgID(const OLECHAR* prog_id, CLSID* clsid);
// Unloads the modules loaded for creation whose DllCanUnloadNow answers S_OK.
void CoFreeUnusedLibraries();

// No apartments here: these succeed and do nothing.
HRESULT CoInitialize(void* reserved);
HRESULT CoInitializeEx(void* reserved, uint32_t flags);
void CoUninitialize();

namespace ts {

// Adds a class to the process's class table (replacing an earlier entry of that CLSID).
// prog_id may be empty. The table holds a reference on the factory.
HRESULT register_class(REFCLSID clsid, const std::string& prog_id, IClassFactory* factory);
HRESULT register_class(REFCLSID clsid, const std::string& prog_id, ClassCreateFn create);
// S_OK, or REGDB_E_CLASSNOTREG when the class is not in the table.
HRESULT unregister_class(REFCLSID clsid);
// Empties the class table and unloads the modules that can be unloaded (for tests).
void class_table_reset();

// The CLSID of a ProgID (class table first, then HKEY_CLASSES_ROOT\<ProgID>\CLSID).
HRESULT clsid_from_progid(const std::string& prog_id, CLSID* clsid);

// CoCreateInstance(CLSCTX_INPROC_SERVER) for a ProgID or a "{CLSID}" text.
HRESULT create_object(const std::string& prog_id_or_clsid, REFIID riid, void** object);

}  // namespace ts
