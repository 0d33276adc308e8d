// Loading modules by name: LoadLibrary/GetProcAddress/FreeLibrary over dlopen.
//
// A Windows module name ("xfn.dll", "XFN") maps to lib<name>.so in the module folder;
// an absolute path is loaded as named. Bare names are never searched along the system
// library path: a name not found in the module folder is refused.
#pragma once

#include <string>

struct ts_module;
using HMODULE = ts_module*;
using FARPROC = void (*)();

// Null on failure; ts::module_last_error() tells why.
HMODULE LoadLibraryA(const char* name);
// Null when the symbol is missing.
FARPROC GetProcAddress(HMODULE module, const char* symbol);
// Non-zero on success. A module is unloaded when its load count reaches zero.
int FreeLibrary(HMODULE module);

namespace ts {

// The folder that holds the system's own shared libraries and programs:
// $TESSARY_MODULE_DIR when set, else the folder of the library that implements this call.
std::string module_folder();

// The folder of the program's read-only data (help pages, catalogues, e-books, the registry's
// first-run defaults). An installed tree keeps its modules in <prefix>/lib/tessary and its data
// in <prefix>/share/tessary; a build tree keeps both in the module folder, as does a module
// folder with no such data folder beside it.
std::string data_folder();

// Maps a module name to the file that LoadLibraryA would open; empty when refused.
// "xfn.dll" -> <module folder>/libxfn.so; "/abs/path/libx.so" -> itself;
// a relative path with folders, or a name with no file in the module folder -> empty.
std::string resolve_module_path(const std::string& name);

// Text of the last failure of LoadLibraryA on this thread.
std::string module_last_error();

// The full path of a loaded module.
std::string module_path(HMODULE module);

// Has `hook(module, context)` called each time LoadLibraryA loads the file at `path` (a module
// name resolves as LoadLibraryA resolves it) anew: at its first load, and again after it was
// unloaded; at once when it is loaded now. Lets a program set up what a module calls back into
// when the module is first used rather than at start. False when `path` is refused.
using ModuleLoadHook = void (*)(HMODULE module, void* context);
bool when_module_loads(const std::string& path, ModuleLoadHook hook, void* context);
// Takes every registration of `hook` with `context` back.
void forget_module_load_hook(ModuleLoadHook hook, void* context);

// The load address of a module, given its handle or any address inside it; null for neither.
// Lets a library name itself (an address of its own) where others hold its handle.
const void* module_base(const void* module_or_address);

// Typed symbol look-up.
template <class Fn>
Fn module_symbol(HMODULE module, const char* symbol) {
  return reinterpret_cast<Fn>(GetProcAddress(module, symbol));
}

// Typed look-up of exported data.
template <class T>
T* module_symbol_data(HMODULE module, const char* symbol) {
  return reinterpret_cast<T*>(GetProcAddress(module, symbol));
}

}  // namespace ts
