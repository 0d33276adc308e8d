// The start-up: the protocol library first, then every named library by the protocol its
// exports show, then the registrar's collected functions. Failures are silent.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "call_frame.h"
#include "host_table.h"
#include "oldxfn/loader.h"
#include "pack_builtins.h"
#include "platform/module.h"
#include "record_table.h"

namespace oldxfn {
namespace {

constexpr float kHostVersion = -7.0f;
constexpr int32_t kMaxBatch = 1000000;

struct Entry {
  std::string path;
  int origin = 0;
  bool tried = false;
  HMODULE module = nullptr;
  bool accepted = false;
  int kind = 0;
};

struct Adapter {
  HMODULE protocol = nullptr;  // tsrydll
  HMODULE user = nullptr;      // tsryuser
  TsCommitFunctionPackFn commit = nullptr;
  TsLoadFunctionPackEpilogFn epilog = nullptr;
};

struct LibraryList {
  std::vector<Entry> entries;
  Adapter adapter;
  bool open = false;
};

LibraryList* g_list = nullptr;

bool open_adapter(Adapter& a) {
  host_table();
  a.protocol = LoadLibraryA("tsrydll.dll");
  if (!a.protocol) return false;
  auto version = ts::module_symbol<TsXfnVersionFn>(a.protocol, "xfn_version");
  auto prolog = ts::module_symbol<TsLoadFunctionPackPrologFn>(a.protocol, "LoadFunctionPackProlog");
  a.commit = ts::module_symbol<TsCommitFunctionPackFn>(a.protocol, "CommitFunctionPack");
  a.epilog = ts::module_symbol<TsLoadFunctionPackEpilogFn>(a.protocol, "LoadFunctionPackEpilog");
  if (version) {
    float answer = 0;
    version(&answer, kHostVersion);
  }
  a.user = LoadLibraryA("tsryuser.dll");
  int32_t ok = 0;
  if (version && prolog && a.commit && a.epilog) prolog(a.protocol, a.user, host_table(), &ok);
  if (!ok) {
    FreeLibrary(a.protocol);
    a.protocol = nullptr;
    a.commit = nullptr;
    a.epilog = nullptr;
    return false;
  }
  return true;
}

bool run_init_dll(HMODULE module, bool full_form) {
  auto init = ts::module_symbol<TsInitDllFn>(module, "InitDLL");
  if (full_form) {
    float answer = 0;
    ts::module_symbol<TsXfnVersionFn>(module, "xfn_version")(&answer, kHostVersion);
  }
  const void* descriptors = nullptr;
  int32_t count = 0;
  const char* const* errors = nullptr;
  int32_t error_count = 0;
  init(&descriptors, &count, host_table(), &errors, &error_count, module);
  if (count < 0 || count > kMaxBatch || (count > 0 && !descriptors)) return false;
  if (error_count < 0) error_count = 0;
  const HostFunctionDescriptor* full =
      full_form ? static_cast<const HostFunctionDescriptor*>(descriptors)
                : convert_short_records(static_cast<const InitDllFunctionRecord*>(descriptors), count);
  if (!full && count > 0) return false;
  if (auto table = ts::module_symbol<TsGetTranslationTableFn>(module, "GetTranslationTable")) {
    void* unused = nullptr;
    table(&unused);
  }
  register_batch(module, full, count, errors, error_count);
  return true;
}

bool is_protocol_module(const LibraryList& list, HMODULE module) {
  return module == list.adapter.protocol || module == list.adapter.user;
}

void load_entries(LibraryList& list) {
  host_table();
  for (Entry& e : list.entries) {
    if (e.accepted || e.tried) continue;
    if (!e.module) e.module = LoadLibraryA(e.path.c_str());
    if (!e.module) continue;
    if (is_protocol_module(list, e.module)) {  // the protocol libraries are not user libraries
      FreeLibrary(e.module);
      e.module = nullptr;
      e.tried = true;
      continue;
    }
    if (e.kind == 0) {
      const bool init = GetProcAddress(e.module, "InitDLL") != nullptr;
      const bool version = GetProcAddress(e.module, "xfn_version") != nullptr;
      e.kind = init ? (version ? 2 : 1) : (version ? 0 : 3);
    }
    bool accepted = false;
    if (e.kind == 1 || e.kind == 2) {
      accepted = run_init_dll(e.module, e.kind == 2);
    } else if (e.kind == 3 && list.adapter.commit) {
      int32_t flag = 0;
      list.adapter.commit(e.module, e.origin, &flag);
      accepted = flag != 0;
    }
    e.accepted = accepted;
    if (!accepted) {
      FreeLibrary(e.module);
      e.module = nullptr;
    }
    e.tried = true;
  }
}

void finish_adapter(LibraryList& list) {
  if (!list.adapter.epilog) return;
  const HostFunctionDescriptor* descriptors = nullptr;
  int32_t count = 0;
  const char* const* errors = nullptr;
  int32_t error_count = 0;
  const int32_t* extra = nullptr;
  void* translation = nullptr;
  int32_t ok = 0;
  list.adapter.epilog(&descriptors, &count, &errors, &error_count, &extra, &translation, &ok);
  if (!ok || count <= 0 || count > kMaxBatch || !descriptors) return;
  register_batch(list.adapter.protocol, descriptors, count, errors, error_count);
}

void unload(LibraryList* list) {
  if (!list) return;
  for (Entry& e : list->entries)
    if (e.module) {
      FreeLibrary(e.module);
      e.module = nullptr;
    }
  if (list->adapter.protocol) FreeLibrary(list->adapter.protocol);
  if (list->adapter.user) FreeLibrary(list->adapter.user);
  delete list;
}

}  // namespace

void start_up() {
  try {
    const std::vector<NamedLibrary> named = named_libraries();
    if (!g_list) g_list = new LibraryList;
    LibraryList& list = *g_list;
    if (!open_adapter(list.adapter)) return;
    list.open = true;
    for (const NamedLibrary& n : named) list.entries.push_back(Entry{n.path, n.origin});
    load_entries(list);
    finish_adapter(list);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "oldxfn: start-up stopped: %s\n", e.what());
  } catch (...) {
    std::fprintf(stderr, "oldxfn: start-up stopped\n");
  }
}

std::vector<LibraryState> library_states() {
  std::vector<LibraryState> out;
  if (g_list)
    for (const Entry& e : g_list->entries)
      out.push_back(LibraryState{e.path, e.origin, e.tried, e.accepted, e.kind});
  return out;
}

bool adapter_open() { return g_list && g_list->open; }

void unload_libraries() {
  unload(g_list);
  g_list = nullptr;
}

void reset_for_tests() {
  reset_records();
  reset_frames();
  release_pack_builtins();
  unload_libraries();
}

}  // namespace oldxfn
