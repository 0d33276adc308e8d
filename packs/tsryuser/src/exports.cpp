// The interface library's exports: the calls user libraries make while they load, the
// forwarding services, and the registration sequence the protocol library drives.
#include <cstring>
#include <new>

#include "user_registration.h"

#define TSRYUSER_EXPORT extern "C" __attribute__((visibility("default")))

using namespace tsryuser;

namespace {

// A fresh registration of the module's libraries under the host's table.
UserState& begin_registration(void* module, const UserHostTable* table) {
  UserState& s = user_state();
  s.table = table;
  s.registration = std::make_unique<UserPackRegistration>();
  s.registration->module = module;
  return s;
}

}  // namespace

// Shown (on standard error) when a library is rejected because it defines no function.
TSRYUSER_EXPORT const char DLLLoadErrorMessage[] =
    "A user function library was not loaded: it defines no function.";

TSRYUSER_EXPORT int32_t CreateUserErrorMessageTable(void* module, int32_t count,
                                                    const char* const* texts) {
  try {
    if (!user_state().registration) return 0;
    UserLibrary* lib = library_for(module);
    lib->texts.clear();
    lib->text_pointers.clear();
    if (count <= 0 || !texts) return 1;
    for (int32_t i = 0; i < count; ++i) {
      lib->texts.push_back(texts[i] ? std::make_unique<std::string>(texts[i]) : nullptr);
      lib->text_pointers.push_back(lib->texts.back() ? lib->texts.back()->c_str() : nullptr);
    }
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

TSRYUSER_EXPORT void* CreateUserFunction(void* module, const UserFunctionRecord* record) {
  try {
    if (!user_state().registration || !record) return nullptr;
    UserLibrary* lib = library_for(module);
    lib->functions.push_back(std::make_unique<cTSRYFunctionInfo>(*record, lib->message_base));
    return lib->functions.back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

TSRYUSER_EXPORT int32_t CreateUserArgumentFunctionEx(void* module, void* function, int32_t index,
                                                     int32_t result_type, int32_t arg_count,
                                                     const int32_t* arg_types) {
  try {
    if (!user_state().registration) return 0;
    UserLibrary* lib = library_for(module);
    for (auto it = lib->functions.rbegin(); it != lib->functions.rend(); ++it) {
      cTSRYFunctionInfo& f = **it;
      if (&f != function) continue;
      const uint32_t i = static_cast<uint32_t>(index) & 0xFF;
      if (i >= f.count || f.types[i] != USER_FUNCTION) return 0;
      if (f.argument_functions.empty()) f.argument_functions.resize(f.count);
      f.argument_functions[i] = std::make_unique<cTSRYPartialFunctionInfo>(
          result_type, static_cast<uint32_t>(arg_count), arg_types);
      return 1;
    }
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

TSRYUSER_EXPORT void* TessaryAllocate(uint32_t size) {
  const UserHostTable* t = user_state().table;
  return t ? t->allocate(size) : nullptr;
}

TSRYUSER_EXPORT void TessaryFree(void* block) {
  if (const UserHostTable* t = user_state().table) t->release(block);
}

TSRYUSER_EXPORT int32_t isUserInterrupted() {
  const UserHostTable* t = user_state().table;
  return t ? t->is_user_interrupted() : 0;
}

TSRYUSER_EXPORT int32_t TessaryArrayAllocate(UserComplexArray* array, uint32_t rows,
                                             uint32_t cols, int32_t want_real,
                                             int32_t want_imag) {
  if (!array || rows < 1 || cols < 1) return 0;
  const uint64_t n = uint64_t{rows} * cols;
  if (n * sizeof(double) > 0x7FFFFFF0u) return 0;
  array->real = array->imag = nullptr;
  void* made[4] = {};
  int used = 0;
  for (auto [want, table] : {std::pair{want_real, &array->real}, std::pair{want_imag, &array->imag}}) {
    if (!want) continue;
    auto** t = static_cast<double**>(TessaryAllocate(static_cast<uint32_t>(cols * sizeof(double*))));
    if (t) made[used++] = t;
    auto* block = static_cast<double*>(TessaryAllocate(static_cast<uint32_t>(n * sizeof(double))));
    if (block) made[used++] = block;
    if (!t || !block) {
      for (int i = 0; i < used; ++i) TessaryFree(made[i]);
      array->real = array->imag = nullptr;
      return 0;
    }
    for (uint32_t c = 0; c < cols; ++c) t[c] = block + uint64_t{c} * rows;
    *table = t;
  }
  const bool any = want_real || want_imag;
  array->rows = any ? rows : 0;
  array->cols = any ? cols : 0;
  return 1;
}

TSRYUSER_EXPORT void TessaryArrayFree(UserComplexArray* array) {
  if (!array) return;
  for (double*** table : {&array->real, &array->imag}) {
    if (!*table) continue;
    TessaryFree((*table)[0]);
    TessaryFree(*table);
    *table = nullptr;
  }
  array->rows = array->cols = 0;
}

// ---- the registration sequence --------------------------------------------------------------

TSRYUSER_EXPORT int32_t LoadUserFunctionPackProlog(void* module, const UserHostTable* table) {
  if (!table) return 0;
  try {
    begin_registration(module, table).current.reset();
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

TSRYUSER_EXPORT int32_t CommitUserFunctionPack(void* module) {
  try {
    return commit_library(module);
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

TSRYUSER_EXPORT int32_t LoadUserFunctionPackEpilog() {
  UserState& s = user_state();
  if (!s.registration) return 0;
  bool ok = false;
  try {
    ok = submit();
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (!ok) {
    s.registration.reset();
    return 0;
  }
  return 1;
}

TSRYUSER_EXPORT int32_t LoadUserFunctionPack(void* module) {
  try {
    if (!user_state().registration) return 0;
    user_state().current.reset();
    library_for(module);
    commit_library(module);  // holds no function: rejected at once
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

TSRYUSER_EXPORT int32_t LoadUserDLLs(void* module, const UserHostTable* table) {
  if (!table) return 0;
  try {
    UserState& s = begin_registration(module, table);
    if (submit()) return 1;
    s.registration.reset();
    return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}
