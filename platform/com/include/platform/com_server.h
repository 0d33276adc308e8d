// The module side of class creation: a COM module describes its classes in a static table
// and exports the four standard entry points with one macro.
//
//   static const ts::ClassEntry kClasses[] = {
//       {CLSID_Counter, "Tessary.Counter.1", "Counter Class", ts::create_instance<Counter>},
//   };
//   TS_COM_SERVER(kClasses)
//
// DllRegisterServer writes, for each class, HKEY_CLASSES_ROOT\CLSID\{clsid} (default: the
// description) with InprocServer32 (default: this module's absolute path), ProgID and
// VersionIndependentProgID, and HKEY_CLASSES_ROOT\<ProgID>\CLSID. DllUnregisterServer removes
// them. DllCanUnloadNow answers S_OK when the module has no live objects and no locks.
// A module that registers more (function packs, marker keys) uses TS_COM_SERVER_OBJECTS
// and writes its own DllRegisterServer around ts::server_register.
#pragma once

#include <span>

#include "platform/class_table.h"
#include "platform/com_object.h"

namespace ts {

struct ClassEntry {
  CLSID clsid;
  const char* prog_id;      // may be null
  const char* description;  // default value of the class and ProgID keys
  ClassCreateFn create;
  const char* version_independent_prog_id = nullptr;
  const char* threading_model = nullptr;  // InprocServer32 "ThreadingModel", e.g. "Apartment"
  bool programmable = false;              // adds the class's "Programmable" subkey
};

// Bodies of the standard entry points. `module` is the calling module's own state and
// `address` any address inside the module (it finds the module's file).
HRESULT server_get_class_object(std::span<const ClassEntry> classes, detail::ModuleState& module,
                                REFCLSID clsid, REFIID riid, void** object);
HRESULT server_can_unload_now(const detail::ModuleState& module);
HRESULT server_register(std::span<const ClassEntry> classes, const void* address);
HRESULT server_unregister(std::span<const ClassEntry> classes);

// The absolute path of the shared object that holds `address`; empty when unknown.
std::string module_file_of(const void* address);

}  // namespace ts

#define TS_COM_EXPORT extern "C" __attribute__((visibility("default")))

// DllGetClassObject and DllCanUnloadNow over a class table.
#define TS_COM_SERVER_OBJECTS(classes)                                                             \
  TS_COM_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {            \
    return ::ts::server_get_class_object(classes, ::ts::detail::this_module, clsid, riid, object); \
  }                                                                                                \
  TS_COM_EXPORT HRESULT DllCanUnloadNow() {                                                        \
    return ::ts::server_can_unload_now(::ts::detail::this_module);                                 \
  }

// All four entry points over a class table.
#define TS_COM_SERVER(classes)                                                   \
  TS_COM_SERVER_OBJECTS(classes)                                                 \
  TS_COM_EXPORT HRESULT DllRegisterServer() {                                    \
    return ::ts::server_register(classes, static_cast<const void*>(&(classes))); \
  }                                                                              \
  TS_COM_EXPORT HRESULT DllUnregisterServer() { return ::ts::server_unregister(classes); }
