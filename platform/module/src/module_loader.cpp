// LoadLibraryA / GetProcAddress / FreeLibrary over dlopen, with Windows load counts.
#include <dlfcn.h>
#include <link.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "module_errors.h"
#include "platform/module.h"

struct ts_module {
  void* library = nullptr;
  std::string path;
  int loads = 0;
};

namespace {

// Loaded modules by dlopen handle: loading the same file twice gives the same HMODULE.
struct ModuleTable {
  // Recursive: a module's constructor may load further modules while dlopen runs under it.
  std::recursive_mutex mutex;
  std::map<void*, std::unique_ptr<ts_module>> by_library;
  // Called when the module at a path is loaded anew (when_module_loads).
  struct LoadHook {
    std::string path;
    ts::ModuleLoadHook hook;
    void* context;
  };
  std::vector<LoadHook> load_hooks;

  // The module behind a handle, or null for a handle that is not (or no longer) loaded;
  // never dereferences the handle itself.
  ts_module* find(HMODULE module) {
    if (!module) return nullptr;
    for (auto& [library, entry] : by_library)
      if (entry.get() == module) return module;
    return nullptr;
  }
};

ModuleTable& table() {
  static ModuleTable* modules = new ModuleTable;  // outlives static destructors of callers
  return *modules;
}

thread_local std::string t_last_error;

}  // namespace

namespace ts {

void set_module_error(std::string text) { t_last_error = std::move(text); }

std::string module_last_error() { return t_last_error; }

bool when_module_loads(const std::string& path, ModuleLoadHook hook, void* context) {
  const std::string file = resolve_module_path(path);
  if (file.empty() || hook == nullptr) return false;
  ModuleTable& modules = table();
  std::lock_guard lock(modules.mutex);
  modules.load_hooks.push_back({file, hook, context});
  for (auto& [library, entry] : modules.by_library)
    if (entry->path == file) hook(entry.get(), context);
  return true;
}

void forget_module_load_hook(ModuleLoadHook hook, void* context) {
  ModuleTable& modules = table();
  std::lock_guard lock(modules.mutex);
  std::erase_if(modules.load_hooks, [&](const auto& entry) { return entry.hook == hook && entry.context == context; });
}

std::string module_path(HMODULE module) {
  ModuleTable& modules = table();
  std::lock_guard lock(modules.mutex);
  ts_module* found = modules.find(module);
  return found ? found->path : std::string();
}

}  // namespace ts

HMODULE LoadLibraryA(const char* name) {
  if (!name) {
    ts::set_module_error("no module name");
    return nullptr;
  }
  const std::string path = ts::resolve_module_path(name);
  if (path.empty()) return nullptr;

  ModuleTable& modules = table();
  std::lock_guard lock(modules.mutex);
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    ts::set_module_error("cannot load " + path + ": " + (why ? why : "unknown error"));
    return nullptr;
  }
  auto& slot = modules.by_library[library];
  const bool anew = !slot;
  if (anew) {
    slot = std::make_unique<ts_module>();
    slot->library = library;
    slot->path = path;
  }
  ++slot->loads;  // each load holds one dlopen reference, released by FreeLibrary
  ts_module* loaded = slot.get();
  if (anew) {
    // By index: a hook may add hooks or load further modules (the mutex is recursive).
    for (size_t i = 0; i < modules.load_hooks.size(); ++i)
      if (const auto h = modules.load_hooks[i]; h.path == path) h.hook(loaded, h.context);
  }
  ts::set_module_error({});
  return loaded;
}

FARPROC GetProcAddress(HMODULE module, const char* symbol) {
  if (!symbol) return nullptr;
  ModuleTable& modules = table();
  std::lock_guard lock(modules.mutex);
  ts_module* found = modules.find(module);
  if (!found) return nullptr;
  ::dlerror();
  void* address = ::dlsym(found->library, symbol);
  // dlsym also searches the libraries the module depends on; a module's exports are its own
  // (a pack linking another pack must not answer for the other's tables).
  Dl_info info{};
  link_map* map = nullptr;
  if (address && ::dladdr(address, &info) && ::dlinfo(found->library, RTLD_DI_LINKMAP, &map) == 0 &&
      map && info.dli_fbase != reinterpret_cast<void*>(map->l_addr))
    return nullptr;
  return reinterpret_cast<FARPROC>(address);
}

int FreeLibrary(HMODULE module) {
  ModuleTable& modules = table();
  std::lock_guard lock(modules.mutex);
  ts_module* found = modules.find(module);
  if (!found) return 0;
  void* library = found->library;
  if (--found->loads == 0) modules.by_library.erase(library);
  return ::dlclose(library) == 0 ? 1 : 0;
}
