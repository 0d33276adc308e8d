#include "user_registration.h"

#include <cstdio>
#include <cstring>

#include "platform/module.h"

namespace tsryuser {

cTSRYPartialFunctionInfo::cTSRYPartialFunctionInfo(int32_t result, uint32_t n,
                                                   const int32_t* list) {
  const uint32_t low = n & 0xFF;
  if (low > 10 || (low > 0 && !list)) return;  // no arguments, result 0
  count = static_cast<uint8_t>(low);
  types.assign(list, list + low);
  result_type = result;
}

cTSRYFunctionInfo::cTSRYFunctionInfo(const UserFunctionRecord& r, int32_t base)
    : cTSRYPartialFunctionInfo(r.result_type, r.arg_count, r.arg_types),
      name(r.name ? r.name : ""),
      parameters(r.parameters ? r.parameters : ""),
      description(r.description ? r.description : ""),
      has_parameters(r.parameters != nullptr),
      has_description(r.description != nullptr),
      function(r.function),
      message_base(base) {}

UserState& user_state() {
  static auto* s = new UserState;
  return *s;
}

void reset_user_state() {
  UserState& s = user_state();
  s.table = nullptr;
  s.registration.reset();
  s.current.reset();
}

UserLibrary* library_for(void* module) {
  UserState& s = user_state();
  const void* base = ts::module_base(module);
  if (!base) base = module;
  if (!s.current || s.current->module != base) {
    s.current = std::make_unique<UserLibrary>();  // a library left current is discarded
    s.current->module = base;
    s.current->message_base = s.registration ? s.registration->message_total : 0;
  }
  return s.current.get();
}

namespace {

void show_rejection() {
  UserState& s = user_state();
  if (!s.registration) return;
  const auto* text = ts::module_symbol_data<const char>(static_cast<HMODULE>(s.registration->module),
                                                      "DLLLoadErrorMessage");
  if (text) std::fprintf(stderr, "%s\n", text);
}

}  // namespace

int32_t commit_library(void* module) {
  UserState& s = user_state();
  if (!s.registration || !s.current) return 0;
  const void* base = ts::module_base(module);
  if (!base) base = module;
  if (s.current->module != base) return 0;
  std::unique_ptr<UserLibrary> lib = std::move(s.current);
  if (lib->functions.empty()) {
    show_rejection();
    return 0;
  }
  s.registration->function_total += static_cast<int32_t>(lib->functions.size());
  s.registration->message_total += static_cast<int32_t>(lib->text_pointers.size());
  s.registration->libraries.push_back(std::move(lib));
  return 1;
}

bool submit() {
  UserState& s = user_state();
  UserPackRegistration& r = *s.registration;
  if (r.function_total == 0 || r.libraries.empty()) {
    r.libraries.clear();
    return false;
  }
  r.messages.assign(static_cast<size_t>(r.message_total), nullptr);
  for (const auto& lib : r.libraries)
    for (size_t i = 0; i < lib->text_pointers.size(); ++i)
      r.messages[static_cast<size_t>(lib->message_base) + i] = lib->text_pointers[i];
  const UserHostTable& t = *s.table;
  if (!t.create_function_pack(r.module, -7.0f)) return false;
  if (!t.create_error_message_table(r.module, r.message_total, r.messages.data())) return false;
  for (const auto& lib : r.libraries) {
    for (const auto& f : lib->functions) {
      void* handle = t.create_user_function(
          r.module, f->name.c_str(), f->name.c_str(), 13, 0,
          f->has_parameters ? f->parameters.c_str() : nullptr,
          f->has_description ? f->description.c_str() : nullptr, f->function, f->result_type,
          f->count, f->types.data(), 0, 0, f->message_base);
      if (!handle) return false;
      for (uint8_t i = 0; i < f->count; ++i) {
        if (f->types[i] != USER_FUNCTION) continue;
        const cTSRYPartialFunctionInfo* a =
            i < f->argument_functions.size() ? f->argument_functions[i].get() : nullptr;
        if (!a) return false;
        if (!t.create_argument_function(r.module, handle, i, a->result_type, a->count,
                                        a->types.data()))
          return false;
      }
    }
  }
  return true;
}

}  // namespace tsryuser
