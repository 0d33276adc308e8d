#include "platform/class_table.h"

#include <sys/stat.h>

#include <algorithm>
#include <mutex>
#include <new>
#include <vector>

#include "class_factory.h"
#include "platform/bstr.h"
#include "platform/error_info.h"
#include "platform/module.h"
#include "platform/registry.h"
#include "platform/utf.h"

namespace {

using ts::ComPtr;

using GetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using CanUnloadNowFn = HRESULT (*)();

struct ClassRecord {
  CLSID clsid;
  std::string prog_id;
  ComPtr<IClassFactory> factory;
};

struct LoadedModule {
  std::string path;
  HMODULE handle;
};

struct ClassTable {
  std::mutex mutex;
  std::vector<ClassRecord> classes;
  std::vector<LoadedModule> modules;  // loaded for creation, kept until they can unload
};

ClassTable& table() {
  static ClassTable* instance = new ClassTable;  // outlives the static destructors of callers
  return *instance;
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

bool is_regular_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The module named by the registry, loaded once per process while in use.
HRESULT load_server(const std::string& name, const std::string& clsid_text, HMODULE* out) {
  ClassTable& t = table();
  const std::string path = ts::resolve_module_path(name);
  if (!path.empty()) {
    std::lock_guard lock(t.mutex);
    for (const LoadedModule& m : t.modules) {
      if (m.path == path) {
        *out = m.handle;
        return S_OK;
      }
    }
  }
  const std::string context = "cannot load the module of class " + clsid_text + ": ";
  if (path.empty()) return ts::set_error_info(CO_E_DLLNOTFOUND, context + ts::module_last_error());
  if (!is_regular_file(path))
    return ts::set_error_info(CO_E_DLLNOTFOUND, context + "no file " + path);
  // Loaded without the lock: the module's initialisers may register classes.
  HMODULE handle = LoadLibraryA(path.c_str());
  if (!handle) return ts::set_error_info(CO_E_ERRORINDLL, context + ts::module_last_error());
  if (!GetProcAddress(handle, "DllGetClassObject")) {
    FreeLibrary(handle);
    return ts::set_error_info(CO_E_ERRORINDLL, context + path + " has no DllGetClassObject");
  }
  std::lock_guard lock(t.mutex);
  for (const LoadedModule& m : t.modules) {
    if (m.path == path) {  // another thread loaded it meanwhile
      FreeLibrary(handle);
      *out = m.handle;
      return S_OK;
    }
  }
  t.modules.push_back({path, handle});
  *out = handle;
  return S_OK;
}

HRESULT class_object_from_registry(REFCLSID clsid, REFIID riid, void** object) {
  const std::string clsid_text = ts::format_guid(clsid);
  const std::string server =
      ts::reg_get_string(HKEY_CLASSES_ROOT, "CLSID\\" + clsid_text + "\\InprocServer32", "");
  if (server.empty())
    return ts::set_error_info(REGDB_E_CLASSNOTREG, "class " + clsid_text + " is not registered");
  HMODULE module = nullptr;
  if (HRESULT hr = load_server(server, clsid_text, &module); FAILED(hr)) return hr;
  auto get = ts::module_symbol<GetClassObjectFn>(module, "DllGetClassObject");
  return get(clsid, riid, object);
}

}  // namespace

HRESULT CoGetClassObject(REFCLSID clsid, uint32_t clsctx, void*, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!(clsctx & CLSCTX_INPROC)) return REGDB_E_CLASSNOTREG;
  ComPtr<IClassFactory> factory;
  {
    ClassTable& t = table();
    std::lock_guard lock(t.mutex);
    for (const ClassRecord& r : t.classes)
      if (r.clsid == clsid) factory = r.factory;
  }
  if (factory) return factory->QueryInterface(riid, object);
  return class_object_from_registry(clsid, riid, object);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, uint32_t clsctx, REFIID riid,
                         void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  ComPtr<IClassFactory> factory;
  if (HRESULT hr = CoGetClassObject(clsid, clsctx, nullptr, IID_PPV_ARGS(&factory)); FAILED(hr))
    return hr;
  return factory->CreateInstance(outer, riid, object);
}

HRESULT CLSIDFromProgID(const OLECHAR* prog_id, CLSID* clsid) {
  if (!prog_id || !clsid) return E_INVALIDARG;
  return ts::clsid_from_progid(ts::utf16_to_utf8(prog_id), clsid);
}

void CoFreeUnusedLibraries() {
  ClassTable& t = table();
  std::vector<HMODULE> unload;
  {
    std::lock_guard lock(t.mutex);
    std::erase_if(t.modules, [&](const LoadedModule& m) {
      auto can_unload = ts::module_symbol<CanUnloadNowFn>(m.handle, "DllCanUnloadNow");
      if (!can_unload || can_unload() != S_OK) return false;
      unload.push_back(m.handle);
      return true;
    });
  }
  for (HMODULE m : unload) FreeLibrary(m);
}

HRESULT CoInitialize(void*) { return S_OK; }
HRESULT CoInitializeEx(void*, uint32_t) { return S_OK; }
void CoUninitialize() {}

namespace ts {

HRESULT register_class(REFCLSID clsid, const std::string& prog_id, IClassFactory* factory) {
  if (!factory) return E_INVALIDARG;
  ComPtr<IClassFactory> replaced;  // released after the lock is dropped
  ClassTable& t = table();
  std::lock_guard lock(t.mutex);
  for (ClassRecord& r : t.classes) {
    if (r.clsid == clsid) {
      replaced = std::move(r.factory);
      r.prog_id = prog_id;
      r.factory = factory;
      return S_OK;
    }
  }
  try {
    t.classes.push_back({clsid, prog_id, ComPtr<IClassFactory>(factory)});
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT register_class(REFCLSID clsid, const std::string& prog_id, ClassCreateFn create) {
  if (!create) return E_INVALIDARG;
  try {
    auto factory = make_com<detail::FunctionClassFactory>(create, nullptr);
    return register_class(clsid, prog_id, factory.Get());
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

HRESULT unregister_class(REFCLSID clsid) {
  ComPtr<IClassFactory> removed;
  ClassTable& t = table();
  std::lock_guard lock(t.mutex);
  auto it = std::find_if(t.classes.begin(), t.classes.end(),
                         [&](const ClassRecord& r) { return r.clsid == clsid; });
  if (it == t.classes.end()) return REGDB_E_CLASSNOTREG;
  removed = std::move(it->factory);
  t.classes.erase(it);
  return S_OK;
}

void class_table_reset() {
  std::vector<ClassRecord> dropped;
  {
    ClassTable& t = table();
    std::lock_guard lock(t.mutex);
    dropped.swap(t.classes);
  }
  dropped.clear();
  CoFreeUnusedLibraries();
}

HRESULT clsid_from_progid(const std::string& prog_id, CLSID* clsid) {
  if (!clsid) return E_POINTER;
  *clsid = CLSID_NULL;
  // A ProgID is one key name: no path separators.
  if (prog_id.empty() || prog_id.find('\\') != std::string::npos) return CO_E_CLASSSTRING;
  {
    ClassTable& t = table();
    std::lock_guard lock(t.mutex);
    for (const ClassRecord& r : t.classes) {
      if (!r.prog_id.empty() && same_ignoring_case(r.prog_id, prog_id)) {
        *clsid = r.clsid;
        return S_OK;
      }
    }
  }
  const std::optional<GUID> found =
      parse_guid(reg_get_string(HKEY_CLASSES_ROOT, prog_id + "\\CLSID", ""));
  if (!found) return CO_E_CLASSSTRING;
  *clsid = *found;
  return S_OK;
}

HRESULT create_object(const std::string& prog_id_or_clsid, REFIID riid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  CLSID clsid{};
  if (!prog_id_or_clsid.empty() && prog_id_or_clsid.front() == '{') {
    const std::optional<GUID> parsed = parse_guid(prog_id_or_clsid);
    if (!parsed) return CO_E_CLASSSTRING;
    clsid = *parsed;
  } else if (HRESULT hr = clsid_from_progid(prog_id_or_clsid, &clsid); FAILED(hr)) {
    return hr;
  }
  return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, riid, object);
}

}  // namespace ts
