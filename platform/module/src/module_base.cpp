// The load address behind a module handle or an address inside a module.
#include <dlfcn.h>
#include <link.h>

#include "platform/module.h"

namespace ts {

const void* module_base(const void* module_or_address) {
  if (!module_or_address) return nullptr;
  Dl_info info{};
  if (::dladdr(module_or_address, &info) != 0 && info.dli_fbase) return info.dli_fbase;
  // Not inside a loaded object: a handle of LoadLibraryA, known by its path.
  const std::string path = module_path(static_cast<HMODULE>(const_cast<void*>(module_or_address)));
  if (path.empty()) return nullptr;
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_LOCAL);
  if (!library) return nullptr;
  link_map* map = nullptr;
  const void* base = nullptr;
  if (::dlinfo(library, RTLD_DI_LINKMAP, &map) == 0 && map)
    base = reinterpret_cast<const void*>(map->l_addr);
  ::dlclose(library);
  return base;
}

}  // namespace ts
