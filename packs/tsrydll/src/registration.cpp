// Groups of registered functions and the registrar of the two loading sequences.
#include "registration.h"

#include <cmath>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "host_link.h"
#include "platform/module.h"
#include "services.h"

namespace tsrydll {
namespace {

constexpr int32_t kBuiltinCount = 23;
constexpr int32_t kMaxMessages = 0xFFFF;

struct Group {
  std::vector<AdapterFunctionRecord*> functions;
  void* module = nullptr;
  bool version_accepted = false;
  int32_t message_count = 0;
  const char* const* messages = nullptr;
  int32_t message_base = 0;
};

using PrologFn = int32_t (*)(void*, const UserHostTable*);
using CommitFn = int32_t (*)(void*);
using EpilogFn = int32_t (*)();

struct Registrar {
  PrologFn user_prolog = nullptr;
  CommitFn user_commit = nullptr;
  CommitFn user_load = nullptr;
  EpilogFn user_epilog = nullptr;
  bool user_accepted = false;
  std::vector<std::unique_ptr<Group>> groups;  // accepted, in order
  int32_t function_total = 0;
  int32_t message_total = kBuiltinCount;
  std::vector<HostFunctionDescriptor> descriptors;
  std::vector<const char*> messages;
  std::vector<int32_t> extra;
  std::vector<const AdapterFunctionRecord*> records;
};

struct State {
  float host_version = 0;
  std::unique_ptr<Registrar> registrar;
  std::unique_ptr<Group> current;
  std::deque<AdapterFunctionRecord> records;  // every record ever made lives as long as this
  bool release_flag = false;
  UserHostTable table{};
  bool table_filled = false;
};

State& state() {
  static auto* s = new State;
  return *s;
}

uint8_t host_code(int32_t type) {
  static constexpr uint8_t kCodes[16] = {0, 1, 9, 6, 3, 9, 7, 2, 13, 0, 0, 0, 0, 11, 12, 10};
  return type >= 0 && type <= 15 ? kCodes[type] : 0;
}

// Slot 3 and the exports without a library base.
void* slot_create_function(void*, const char* name, int32_t kind, const char* parameters,
                           const char* description, UserFunctionPointer fn, int32_t result_type,
                           int32_t arg_count, const int32_t* arg_types, int32_t pass_tol,
                           int32_t pass_origin) {
  return create_function(name, name, kind, parameters, description, fn, result_type, arg_count,
                         arg_types, pass_tol, pass_origin, "", 0, 0);
}
void* slot_create_full(void*, const char* name, const char* foreign, int32_t kind, int32_t,
                       const char* parameters, const char* description, UserFunctionPointer fn,
                       int32_t result_type, int32_t arg_count, const int32_t* arg_types,
                       int32_t pass_tol, int32_t pass_origin, const char* folder, int32_t,
                       int32_t extra) {
  return create_function(name, foreign, kind, parameters, description, fn, result_type, arg_count,
                         arg_types, pass_tol, pass_origin, folder ? folder : "", extra, 0);
}
void* slot_create_user(void*, const char* name, const char* foreign, int32_t kind, int32_t,
                       const char* parameters, const char* description, UserFunctionPointer fn,
                       int32_t result_type, int32_t arg_count, const int32_t* arg_types,
                       int32_t pass_tol, int32_t pass_origin, int32_t library_base) {
  return create_function(name, foreign, kind, parameters, description, fn, result_type, arg_count,
                         arg_types, pass_tol, pass_origin, "", 0, library_base);
}
int32_t slot_argument_function(void*, void* function, int32_t index, int32_t result_type,
                               int32_t arg_count, const int32_t* arg_types) {
  return create_argument_function(function, index, result_type, arg_count, arg_types);
}

void fill_table() {
  State& s = state();
  if (s.table_filled) return;
  s.table = UserHostTable{create_function_pack, create_error_message_table, slot_create_function,
                          slot_create_full, slot_create_user, slot_argument_function,
                          service_is_user_interrupted, service_allocate, service_free,
                          TessaryEvaluatePrealloc, TessaryEvaluate, service_inverse_fft,
                          service_forward_fft, service_uniform, service_slot14, service_slot15,
                          service_slot16, service_slot17, service_slot18};
  s.table_filled = true;
}

void append_group(std::unique_ptr<Group> g) {
  Registrar& r = *state().registrar;
  if (g->functions.empty()) return;  // accepted, contributes nothing
  r.function_total += static_cast<int32_t>(g->functions.size());
  r.message_total += g->message_count;
  r.groups.push_back(std::move(g));
}

std::unique_ptr<Group> new_group() {
  auto g = std::make_unique<Group>();
  g->message_base = state().registrar ? state().registrar->message_total : kBuiltinCount;
  return g;
}

// A LoadDLL-protocol library: its LoadDLL registers into a group of its own.
int32_t register_load_dll(void* module) {
  State& s = state();
  s.current = new_group();
  s.current->module = module;
  bool accepted = false;
  auto load = ts::module_symbol<TsLoadDllFn>(static_cast<HMODULE>(module), "LoadDLL");
  if (!load) {
    accepted = s.current->version_accepted;
  } else {
    fill_table();
    accepted = load(module, &s.table) != 0 && s.current && s.current->version_accepted;
  }
  std::unique_ptr<Group> g = std::move(s.current);
  if (accepted && g) {
    append_group(std::move(g));
    return 1;
  }
  if (g && s.release_flag && module) FreeLibrary(static_cast<HMODULE>(module));
  return 0;
}

Outputs build_outputs() {
  Outputs out;
  Registrar& r = *state().registrar;
  if (r.function_total == 0) {
    r.groups.clear();
    r.function_total = 0;
    return out;
  }
  r.descriptors.assign(static_cast<size_t>(r.function_total), HostFunctionDescriptor{});
  r.messages.assign(static_cast<size_t>(r.message_total), nullptr);
  r.extra.clear();
  r.records.clear();
  const char* const* builtin = builtin_texts();
  for (int32_t i = 0; i < kBuiltinCount; ++i) r.messages[static_cast<size_t>(i)] = builtin[i];
  size_t next = 0;
  for (const auto& g : r.groups) {
    for (int32_t i = 0; i < g->message_count && g->messages; ++i)
      r.messages[static_cast<size_t>(g->message_base + i)] = g->messages[i];
    for (const AdapterFunctionRecord* f : g->functions) {
      HostFunctionDescriptor& d = r.descriptors[next++];
      d.name = f->name;
      d.kind = f->kind;
      d.pass_tol = f->pass_tol;
      d.pass_origin = f->pass_origin;
      d.arg_count = f->arg_count;
      for (int32_t k = 0; k < f->arg_count && k < 10 && f->arg_types; ++k)
        d.checks[k] = host_code(f->arg_types[k]);
      if (d.checks[0] == TS_CHECK_OUT_FILE && d.arg_count > 0) --d.arg_count;
      r.records.push_back(f);
      r.extra.push_back(f->extra);
    }
  }
  out.descriptors = r.descriptors.data();
  out.count = r.function_total;
  out.messages = r.messages.data();
  out.message_total = r.message_total;
  out.extra = r.extra.data();
  out.ok = 1;
  return out;
}

}  // namespace

const AdapterFunctionRecord* function_record(int32_t index) {
  const auto& r = state().registrar;
  if (!r || index < 0 || index >= static_cast<int32_t>(r->records.size())) return nullptr;
  return r->records[static_cast<size_t>(index)];
}

int32_t function_total() {
  const auto& r = state().registrar;
  return r ? static_cast<int32_t>(r->records.size()) : 0;
}

float host_version() { return state().host_version; }
void set_host_version(float v) { state().host_version = v; }

bool version_compatible(float host, float version) {
  if (std::trunc(version) < 0 && std::trunc(host) > 0) return false;
  return std::fabs(host) - std::fabs(version) + 1e-6 >= 0;
}

int32_t create_function_pack(void*, float version) {
  State& s = state();
  if (s.host_version == 0 || !s.current || !version_compatible(s.host_version, version)) return 0;
  s.current->version_accepted = true;
  return 1;
}

int32_t create_error_message_table(void*, int32_t count, const char* const* texts) {
  State& s = state();
  if (!s.current || count < 0 || count > kMaxMessages || (count > 0 && !texts)) return 0;
  s.current->message_count = count;
  s.current->messages = texts;
  return 1;
}

void* create_function(const char* name, const char* foreign_name, int32_t kind,
                      const char* parameters, const char* description, UserFunctionPointer fn,
                      int32_t result_type, int32_t arg_count, const int32_t* arg_types,
                      int32_t pass_tol, int32_t pass_origin, const char* folder, int32_t extra,
                      int32_t library_base) {
  State& s = state();
  if (!s.current || !name) return nullptr;
  try {
    AdapterFunctionRecord& f = s.records.emplace_back();
    f.arg_count = static_cast<uint8_t>(arg_count);
    f.arg_types = arg_types;
    f.result_type = result_type;
    f.parameters = parameters;
    f.description = description;
    f.function = fn;
    f.message_base = s.current->message_base + library_base;
    f.message_count = &s.current->message_count;
    f.folder = folder;
    f.name = name;
    f.foreign_name = foreign_name;
    f.kind = kind;
    f.pass_tol = static_cast<uint8_t>(pass_tol);
    f.pass_origin = static_cast<uint8_t>(pass_origin);
    f.extra = extra;
    s.current->functions.push_back(&f);
    return &f;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

int32_t create_argument_function(void* function, int32_t index, int32_t result_type,
                                 int32_t arg_count, const int32_t* arg_types) {
  State& s = state();
  if (!s.current) return 0;
  const auto& fs = s.current->functions;
  for (auto it = fs.rbegin(); it != fs.rend(); ++it) {
    if (*it != function) continue;
    AdapterFunctionRecord& f = **it;
    const int32_t i = index & 0xFF;
    if (i >= f.arg_count || i >= 10 || !f.arg_types || f.arg_types[i] != USER_FUNCTION) return 0;
    f.argument_functions[i] = ArgumentSignature{result_type, arg_count, arg_types};
    f.has_argument_function[i] = true;
    return 1;
  }
  return 0;
}

const UserHostTable* user_host_table() {
  fill_table();
  return &state().table;
}

int32_t prolog(void* adapter, void* user_library, const TsHostCallbackTable* table) {
  State& s = state();
  s.release_flag = false;
  install_host(table);
  if (s.host_version == 0 || !table) return 0;
  set_adapter_module(adapter);
  s.registrar = std::make_unique<Registrar>();
  s.current.reset();
  Registrar& r = *s.registrar;
  auto* user = static_cast<HMODULE>(user_library);
  r.user_prolog = ts::module_symbol<PrologFn>(user, "LoadUserFunctionPackProlog");
  r.user_load = ts::module_symbol<CommitFn>(user, "LoadUserFunctionPack");
  r.user_epilog = ts::module_symbol<EpilogFn>(user, "LoadUserFunctionPackEpilog");
  r.user_commit = ts::module_symbol<CommitFn>(user, "CommitUserFunctionPack");
  if (user && r.user_prolog && r.user_load && r.user_epilog && r.user_commit) {
    fill_table();
    r.user_accepted = r.user_prolog(user_library, &s.table) != 0;
  }
  return 1;
}

int32_t commit(void* module, int32_t origin, bool load_user_pack) {
  State& s = state();
  if (!s.registrar) return 0;
  if (origin != 0) {
    if (!s.registrar->user_accepted) return 0;
    return load_user_pack ? s.registrar->user_load(module) : s.registrar->user_commit(module);
  }
  return register_load_dll(module);
}

Outputs epilog() {
  State& s = state();
  if (!s.registrar) return {};
  Registrar& r = *s.registrar;
  if (r.user_accepted) {
    s.current = new_group();
    s.current->module = adapter_module();
    const int32_t answer = r.user_epilog();
    std::unique_ptr<Group> g = std::move(s.current);
    if (answer && g && !g->functions.empty()) append_group(std::move(g));
  }
  return build_outputs();
}

Outputs init_dll(void* adapter, const TsHostCallbackTable* table) {
  State& s = state();
  install_host(table);
  if (s.host_version == 0 || !table) return {};
  set_adapter_module(adapter);
  s.release_flag = true;
  s.registrar = std::make_unique<Registrar>();
  // The libraries beside the adapter are not scanned: only what the settings name is loaded,
  // and that is the loader's work. The interface library's own self-loading finds nothing.
  Outputs out = build_outputs();
  s.release_flag = false;
  return out;
}

void reset_registration() {
  State& s = state();
  s.registrar.reset();
  s.current.reset();
  s.records.clear();
  s.host_version = 0;
  s.release_flag = false;
  install_host(nullptr);
  set_adapter_module(nullptr);
}

}  // namespace tsrydll
